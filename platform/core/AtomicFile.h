#pragma once
// Replacing a file without ever leaving it half written: the new content goes to a temporary
// file in the same folder, is flushed to disk, and is renamed over the old file.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace AtomicFile {

// The outcome of a write: empty on success, otherwise what failed and the operating system's
// reason, e.g. "cannot write /data/GameData.dat.tmp: No space left on device".
struct Result {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// On failure the old file is left untouched.
Result Write(const std::filesystem::path& path, std::span<const std::byte> bytes);
Result Write(const std::filesystem::path& path, std::string_view text);

// The temporary file that Write uses for path; exposed so tests can stage an interrupted write.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

} // namespace AtomicFile
