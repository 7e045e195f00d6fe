#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace testing_support {

// File permissions that hold for the test even when it runs as root, who could
// otherwise write anywhere: while it lives, this thread touches files as the
// user "nobody" (the filesystem user id, which also drops root's file
// capabilities), and the given paths belong to that user. For a normal user
// nothing changes: the paths are already theirs.
class UnprivilegedFiles {
public:
    explicit UnprivilegedFiles(std::vector<std::filesystem::path> owned)
        : m_owned(std::move(owned))
        , m_root(::geteuid() == 0)
    {
        if (!m_root)
            return;
        for (const auto& path : m_owned)
            (void)::chown(path.c_str(), Nobody, Nobody);
        ::setfsgid(Nobody);
        ::setfsuid(Nobody);
    }
    ~UnprivilegedFiles()
    {
        if (!m_root)
            return;
        ::setfsuid(0);
        ::setfsgid(0);
        for (const auto& path : m_owned)
            (void)::chown(path.c_str(), 0, 0);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    std::vector<std::filesystem::path> m_owned;
    bool m_root;
};

} // namespace testing_support
