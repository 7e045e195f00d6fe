#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

// Texts and 32-bit integers under text keys, kept in one JSON file. Every
// write replaces the file atomically and durably (Files::AtomicWrite) before it
// returns, so a crash loses nothing that was written. A file that cannot be
// read or parsed is renamed aside (".corrupt") with a log line, and the store
// starts empty. Temporary files that a killed write left behind are removed
// when the store loads. A key holds one kind of value: reading it as the other
// kind gives the default.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    // The app's store, "preferences.json" in the data folder; it is opened again
    // when the data folder changes (a test's own folder).
    static PreferenceStore& Shared();

    const std::filesystem::path& File() const { return m_file; }

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;

    // On a failed write the value is kept for this run and the error returned (and logged).
    Status SetString(std::string_view key, std::string_view value);
    Status SetInt(std::string_view key, std::int32_t value);
    Status DeleteKey(std::string_view key);
    Status DeleteAll();
    // Writes the store over its file where it stands, for when the atomic write
    // failed because the folder takes no new file. A crash in the middle leaves
    // a torn file, which loads as an empty store: only for a store whose empty
    // form is as good as its content, as after DeleteAll.
    Status SaveInPlace();

    // Groups writes into one: while a batch is open, changes stay in memory and
    // the file is written once when the outermost batch commits or ends. A
    // mapping of a whole user record costs one disk write instead of dozens.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now and writes what changed (unless an outer batch is open).
        Status Commit();

    private:
        PreferenceStore& m_store;
        bool m_open = true;
    };

private:
    using Value = std::variant<std::string, std::int32_t>;

    void Load();
    Status Set(std::string_view key, Value value);
    Status Save();
    std::string Serialised() const;

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    int m_batchDepth = 0;
    bool m_unsaved = false;
};

} // namespace engine
