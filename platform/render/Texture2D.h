#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the bottom up (pixel (0, 0) is the lower left
// corner, as texture coordinates count). Decoded from PNG or JPEG files or bytes; the renderer
// uploads it when first drawn and again after Apply().

#include "platform/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Texture2D {
public:
    enum class WrapMode { Repeat, Clamp };
    enum class FilterMode { Point, Bilinear, Trilinear };  // Trilinear uses mipmaps

    // A picture of the given size in pixels (at least 1 x 1), transparent black.
    Texture2D(int width, int height);

    std::string name;
    WrapMode wrapMode = WrapMode::Repeat;
    FilterMode filterMode = FilterMode::Trilinear;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    // Out-of-range coordinates read transparent black and write nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Tells the renderer the pixels changed.
    void Apply() { ++m_version; }

    // Replaces the pixels with raw RGBA bytes, bottom row first; false (and nothing changed) when
    // the length is not width * height * 4.
    bool LoadRawTextureData(std::span<const std::uint8_t> rgba);
    // Decodes PNG or JPEG bytes into this texture, taking the picture's size. On bad data the
    // texture keeps its pixels and the call returns false.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // The size a PNG or JPEG would decode to, read from its header alone, without decoding the
    // pixels; empty when the bytes are not such a picture. Lets a caller refuse a picture that
    // is too large before spending the memory on it.
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    static std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes);

    // The pixels as a PNG file's bytes (top row first, as PNG stores it).
    std::vector<std::uint8_t> EncodeToPNG() const;

    // The picture in a PNG or JPEG file, shared with earlier loads of the same unchanged file;
    // null (and one error line in the log) when the file is missing or cannot be decoded.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);

    // Never reused within a run.
    std::uint64_t id() const { return m_id; }
    std::uint32_t version() const { return m_version; }

private:
    std::uint64_t m_id;
    std::uint32_t m_version = 0;
    int m_width = 1;
    int m_height = 1;
    std::vector<std::uint8_t> m_pixels;
};
