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
    fs::remove(path, ec);
    if (ec)
        return Status::Failure("delete \"" + path.string() + "\": " + ec.message());
    return {};
}

Status AtomicWrite(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    static std::mt19937_64 random {std::random_device {}()};
    fs::path temp = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(random()));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::Failure(Describe(temp, "create", errno));
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    // Files are readable by the user only at first; give them the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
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
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status AtomicWrite(const fs::path& path, std::string_view text)
{
    return AtomicWrite(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool IsSafeFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace engine::Files
