#pragma once
// Compact byte streams for files the game writes itself (replays): zlib's deflate format and its
// CRC-32. Inflating takes the size the stream claims and refuses anything that does not decode
// to exactly that many bytes, so a damaged or hostile file never grows a buffer beyond the limit
// its reader chose.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Compression {

// The bytes deflated at the best compression level.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes);

// The bytes of a deflate stream that holds exactly expectedSize bytes; nothing when the stream
// is damaged, shorter or longer, or followed by other bytes.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stream, std::size_t expectedSize);

// CRC-32 (the zlib and PNG polynomial) of the bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

} // namespace Compression
