#pragma once
// Replacing a file without ever leaving it half written: the new content goes to a temporary
// file in the same folder, is flushed to disk, and is renamed over the old file.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace AtomicFile {

// Returns false (and leaves the old file untouched) when any step fails.
bool Write(const std::filesystem::path& path, std::span<const std::byte> bytes);
bool Write(const std::filesystem::path& path, std::string_view text);

// The temporary file that Write uses for path; exposed so tests can stage an interrupted write.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

} // namespace AtomicFile
