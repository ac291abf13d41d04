/*
 * Wraps zlib for whole buffers in memory: Deflate and Inflate each do their work in a single zlib
 * call, and Crc32 goes over its input in chunks.
 */
#include "platform/serialization/Compression.h"

#include <zlib.h>

#include <limits>

std::vector<std::uint8_t> Compression::Deflate(std::span<const std::uint8_t> bytes)
{
    // compressBound gives the worst-case size, so the output always fits; compress2 then sets size
    // to the bytes really written, and the resize below trims to that.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> Compression::Inflate(std::span<const std::uint8_t> stream,
                                                              std::size_t expectedSize)
{
    if (stream.size() > std::numeric_limits<uInt>::max() || expectedSize > std::numeric_limits<uInt>::max())
        return std::nullopt;
    // One byte more than promised: a stream that fills it holds more than it claims.
    std::vector<std::uint8_t> out(expectedSize + 1);
    // Zeroing leaves the allocator fields null, which makes inflateInit use zlib's own.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    // zlib's input pointer is not const by default, though inflate only reads through it.
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    const bool consumedAll = z.avail_in == 0;
    inflateEnd(&z);
    // With expectedSize 100 the buffer holds 101: a stream of 101 bytes fills it and fails on
    // produced, one of 99 fails the same way, and trailing input leaves avail_in above zero.
    if (status != Z_STREAM_END || produced != expectedSize || !consumedAll)
        return std::nullopt;
    out.resize(expectedSize);
    return out;
}

std::uint32_t Compression::Crc32(std::span<const std::uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes at most a uInt of bytes at a time.
    constexpr std::size_t kChunk = 1u << 30;
    // 2.5 GiB takes three rounds, of 1, 1 and 0.5 GiB; empty input takes none and returns the
    // initial value.
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(crc);
}
