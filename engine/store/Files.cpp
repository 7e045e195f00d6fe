/*
 * Wraps file system calls so that failures come back as a Status or Result with the path and the
 * system's message. The central path is AtomicWrite, which fills a randomly named temporary file
 * beside the target and renames it into place; SweepTemporaryFiles finds leftovers by the same
 * name prefix. The two name checks at the end work on text alone and never touch the disk.
 */
#include "engine/store/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {

namespace fs = std::filesystem;

namespace {
std::string Describe(const fs::path& path, const char* what, int error)
{
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(error);
}

// Writes all bytes, going on after short writes and interrupted calls.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a short write only the rest is sent: if 4 of 10 bytes were taken, the next call
        // starts at byte 4 with size 6.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Status CreateFolders(const fs::path& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error does not count when the folder is there after all, for example because another
    // process made it meanwhile.
    if (ec && !IsDirectory(path))
        return Status::Failure("create folder \"" + path.string() + "\": " + ec.message());
    return {};
}

Result<std::vector<std::uint8_t>> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<std::vector<std::uint8_t>>::Failure(Describe(path, "open", errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Result<std::vector<std::uint8_t>>::Failure(Describe(path, "read", errno));
    return bytes;
}

Result<std::string> ReadText(const fs::path& path)
{
    auto bytes = ReadBytes(path);
    if (!bytes)
        return Result<std::string>::Failure(bytes.Error());
    return std::string(bytes->begin(), bytes->end());
}

Status Delete(const fs::path& path)
{
    std::error_code ec;
    // A missing file sets no error, only a false return value, which is why it counts as success.
    fs::remove(path, ec);
    if (ec)
        return Status::Failure("delete \"" + path.string() + "\": " + ec.message());
    return {};
}

Status CreatePrivateFolder(const fs::path& path)
{
    // Parents get the ordinary default permissions; only the last folder is narrowed to 0700.
    if (fs::path parent = path.parent_path(); !parent.empty())
        if (Status created = CreateFolders(parent); !created)
            return created;
    // Giving the mode here means a new folder is never open to others, not even until the chmod
    // below.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::Failure(Describe(path, "create folder", errno));
    // An existing folder (made by an earlier version, or by hand) is narrowed too.
    if (::chmod(path.c_str(), 0700) != 0)
        return Status::Failure(Describe(path, "restrict folder", errno));
    return {};
}

namespace {
// ".name.tmp-" + a random number: hidden, and never a name the caches use.
std::string TemporaryPrefix(const fs::path& path) { return "." + path.filename().string() + ".tmp-"; }
} // namespace

Status AtomicWrite(const fs::path& path, std::span<const std::uint8_t> bytes, Readers readers)
{
    // The temporary file must be in the target's own folder, because rename cannot cross file
    // systems. A bare name such as "a.json" has no parent path, so "." stands in.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // One generator per thread, so that concurrent writers need no lock for it.
    thread_local std::mt19937_64 random {std::random_device {}()}; // cache files are written from workers too
    fs::path temp = folder / (TemporaryPrefix(path) + std::to_string(random()));

    // O_EXCL makes the call fail if the name already exists, so another writer's temporary file is
    // never opened or truncated.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::Failure(Describe(temp, "create", errno));
    // The content must reach the disk before the rename; otherwise a crash could leave the new
    // name on an incomplete file.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    // Created 0600 (whatever the umask); widened only when asked.
    ok = ok && (readers == Readers::OwnerOnly || ::fchmod(fd, 0644) == 0);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Replaces the target in one step; until here the old content was untouched.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Status::Failure(Describe(path, "write", error));
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so failing to open or flush the folder is not reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status AtomicWrite(const fs::path& path, std::string_view text, Readers readers)
{
    return AtomicWrite(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), readers);
}

Status OverwriteInPlace(const fs::path& path, std::string_view text)
{
    // O_TRUNC empties the file at once, so a failed write does not bring the old content back. The
    // file keeps its permissions.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); // never creates: the folder may refuse a new entry
    if (fd < 0)
        return Status::Failure(Describe(path, "open", errno));
    bool ok = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) && ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? Status {} : Status::Failure(Describe(path, "write", error));
}

// Must not run during an AtomicWrite of the same path: it would remove that write's temporary file
// too, and the rename would then fail.
int SweepTemporaryFiles(const fs::path& path)
{
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // For "a.json" the prefix is ".a.json.tmp-"; the name must go on after it, and temporary
        // files of other targets do not match.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec) && ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool IsSafeFileName(std::string_view name)
{
    // The explicit length 3 is needed because the NUL in the literal would otherwise end the view
    // after two characters.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsSafeRelativePath(std::string_view path)
{
    // Checks the text between slashes piece by piece. "/tmp" fails on the empty piece before its
    // slash, "a//b" on the one in the middle, and "a/" on the one after the end.
    for (std::size_t start = 0;;) {
        std::size_t end = path.find('/', start);
        if (!IsSafeFileName(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

} // namespace engine::Files
