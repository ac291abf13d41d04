/*
 * Write stages the content under a temporary name and moves on to flushing and renaming only while
 * its Result holds no error, so the caller sees the first failure and the target is replaced last.
 * The text overload goes through the byte one. The temporary name depends on the target alone, so
 * callers must not write the same path from two places at once.
 */
#include "platform/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace AtomicFile {

namespace {

// "cannot <what> <path>: <the operating system's reason for errno>"
Result Failure(const char* what, const std::filesystem::path& path, int error)
{
    return Result{std::string("cannot ") + what + " " + path.string() + ": " +
                  std::error_code(error, std::generic_category()).message()};
}

} // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path)
{
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

Result Write(const std::filesystem::path& path, std::span<const std::byte> bytes)
{
    std::error_code ec;
    // The error is ignored here: if the folder is still missing, opening the temporary file fails
    // and reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path tmp = TemporaryPathFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure("create", tmp, errno);
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t left = bytes.size();
    Result result;
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next round sends the
    // remaining 40.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so it is reported as a full disk.
            result = Failure("write", tmp, n < 0 ? errno : ENOSPC);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (result && ::fsync(fd) != 0)
        result = Failure("flush", tmp, errno);
    // The descriptor is closed even after a failure, but an earlier error is kept.
    if (::close(fd) != 0 && result)
        result = Failure("close", tmp, errno);
    if (result && ::rename(tmp.c_str(), path.c_str()) != 0)
        result = Failure("replace", path, errno);
    if (!result) {
        std::filesystem::remove(tmp, ec);
        return result;
    }
    // Make the rename itself durable.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result;
}

Result Write(const std::filesystem::path& path, std::string_view text)
{
    return Write(path, std::as_bytes(std::span(text.data(), text.size())));
}

} // namespace AtomicFile
