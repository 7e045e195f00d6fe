/*
 * Loads a flat JSON object into a typed map once, answers reads from that map and rewrites the
 * whole file after a change. Setters and deletes alter the map first and then go through Save,
 * which writes at once or, inside a batch, marks the store as unsaved. Closing the outermost batch
 * turns that mark into one write. SaveInPlace ignores batches and writes immediately.
 */
#include "engine/store/PreferenceStore.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file)
    : m_file(std::move(file))
{
    Load();
}

PreferenceStore& PreferenceStore::Shared()
{
    // Replacing the instance destroys the previous one, so callers must not keep the returned
    // reference across a change of data folder.
    static ProcessWide<std::unique_ptr<PreferenceStore>> shared;
    fs::path file = DataFolder::Path() / "preferences.json";
    if (!*shared || (*shared)->File() != file)
        *shared = std::make_unique<PreferenceStore>(std::move(file));
    return **shared;
}

void PreferenceStore::Load()
{
    // A run killed in the middle of a write leaves its temporary file; no write is under way now.
    if (int swept = Files::SweepTemporaryFiles(m_file); swept > 0)
        Log::Info("Preference store: removed " + std::to_string(swept) + " temporary file(s) left by an interrupted write");
    // A missing file is an ordinary empty store: nothing is logged or moved aside.
    if (!fs::exists(m_file))
        return;
    std::string problem;
    if (auto text = Files::ReadText(m_file); !text) {
        problem = text.Error();
    } else {
        auto parsed = Json::Parse(text.Value());
        if (!parsed || !parsed->is_object())
            problem = !parsed ? "not valid JSON" : "not a JSON object";
        else
            for (const auto& [key, value] : parsed->items()) {
                // Entries of other kinds, such as true, 1.5 or 2147483648, are skipped. They then
                // vanish from the file at the next save, which writes just the map.
                if (value.is_string())
                    m_values.emplace(key, value.get<std::string>());
                else if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
                    m_values.emplace(key, value.get<std::int32_t>());
            }
    }
    if (problem.empty())
        return;
    fs::path aside = m_file;
    aside += ".corrupt";
    // With an error_code the rename reports failure instead of throwing, so construction goes on
    // with an empty map. Moving the file now keeps its content from being replaced by the next
    // save.
    std::error_code error;
    fs::rename(m_file, aside, error);
    Log::Warning("Preference store: \"" + m_file.string() + "\" is unreadable (" + problem + "); "
        + (error ? "could not move it aside (" + error.message() + ")" : "moved to \"" + aside.string() + "\"") + "; starting empty");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    if (it != m_values.end())
        if (const auto* text = std::get_if<std::string>(&it->second))
            return *text;
    return std::string(defaultValue);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    auto it = m_values.find(key);
    if (it != m_values.end())
        if (const auto* number = std::get_if<std::int32_t>(&it->second))
            return *number;
    return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

Status PreferenceStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

Status PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Set(key, value); }

Status PreferenceStore::Set(std::string_view key, Value value)
{
    auto it = m_values.find(key);
    // The variant comparison covers the kind as well: the text "5" and the number 5 differ and
    // cause a write, while an equal value skips the disk.
    if (it != m_values.end() && it->second == value)
        return {};
    if (it == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return Save();
}

Status PreferenceStore::DeleteKey(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return {};
    m_values.erase(it);
    return Save();
}

Status PreferenceStore::DeleteAll()
{
    m_values.clear();
    return Save();
}

Status PreferenceStore::Save()
{
    // Success here means that the change is in memory; the result of the disk write comes from the
    // batch's Commit.
    if (m_batchDepth > 0) {
        m_unsaved = true;
        return {};
    }
    m_unsaved = false;
    Status written = Files::AtomicWrite(m_file, Serialised());
    if (!written)
        Log::Error("Preference store: " + written.Error());
    return written;
}

Status PreferenceStore::SaveInPlace()
{
    Status written = Files::OverwriteInPlace(m_file, Serialised());
    if (!written)
        Log::Error("Preference store: " + written.Error());
    else
        m_unsaved = false;
    return written;
}

std::string PreferenceStore::Serialised() const
{
    nlohmann::json json = nlohmann::json::object();
    // visit assigns the held type, so a text becomes a JSON string and an integer a JSON number,
    // and Load gets the same kind back.
    for (const auto& [key, value] : m_values)
        std::visit([&, &k = key](const auto& v) { json[k] = v; }, value);
    // Text that is not valid UTF-8 is stored with replacement characters rather than lost.
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

PreferenceStore::Batch::Batch(PreferenceStore& store)
    : m_store(store)
{
    ++m_store.m_batchDepth;
}

// The status is dropped here; a caller that needs to know of a failed write calls Commit itself.
PreferenceStore::Batch::~Batch() { (void)Commit(); }

Status PreferenceStore::Batch::Commit()
{
    // m_open lets each batch lower the depth once, although the destructor commits again after an
    // explicit Commit. With two nested batches the depth goes from 2 to 1 without a write, then to
    // 0 with one.
    if (m_open) {
        m_open = false;
        --m_store.m_batchDepth;
    }
    return m_store.m_batchDepth == 0 && m_store.m_unsaved ? m_store.Save() : Status {};
}

} // namespace engine
