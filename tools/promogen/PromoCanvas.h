#pragma once
// The drawing surface of promogen: an RGB picture with the few shapes the house-ad pictures and
// the promo video are made of (sky, hills, a rider on a bike, block-letter text).

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace promogen {

struct Rgb {
    float r, g, b;
};

inline Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    Canvas(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(width * height) * 3, 0) {}

    void Set(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
    }

    // A diagonal gradient between two colours, top left to bottom right.
    void Gradient(Rgb from, Rgb to)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, Mix(from, to, (static_cast<float>(x) / w + static_cast<float>(y) / h) * 0.5f));
    }

    void Sky(Rgb top, Rgb bottom)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, Mix(top, bottom, static_cast<float>(y) / static_cast<float>(h)));
    }

    // Rolling hills below a sine line, `base` fraction of the height down.
    void Hills(float base, float amplitude, float waves, Rgb colour, float phase)
    {
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(w);
            const float top = (base + amplitude * std::sin(u * waves * 6.2832f + phase)) * static_cast<float>(h);
            for (int y = static_cast<int>(top); y < h; ++y)
                Set(x, y, colour);
        }
    }

    void Disc(float cx, float cy, float radius, float inner, Rgb colour)
    {
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                if (d <= radius && d >= inner)
                    Set(x, y, colour);
            }
    }

    void Box(float x0, float y0, float x1, float y1, Rgb colour)
    {
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                Set(x, y, colour);
    }

    // A rider on a motorbike, `size` pixels from wheel to wheel.
    void Bike(float cx, float cy, float size, Rgb colour)
    {
        const float r = size * 0.22f;
        Disc(cx - size / 2, cy, r, r * 0.62f, colour);
        Disc(cx + size / 2, cy, r, r * 0.62f, colour);
        for (float t = 0.0f; t <= 1.0f; t += 0.002f) {
            const float x = cx - size / 2 + t * size;
            const float y = cy - r * 0.4f - std::sin(t * 3.1416f) * r * 0.9f;
            Disc(x, y, size * 0.045f, 0.0f, colour);
        }
        Disc(cx + size * 0.05f, cy - r * 2.4f, size * 0.11f, 0.0f, colour);  // helmet
        Box(cx - size * 0.1f, cy - r * 2.2f, cx + size * 0.08f, cy - r * 1.0f, colour);
    }

    // Text in stb_easy_font's block letters, `scale` pixels per font unit, centred on cx.
    void Label(const std::string& text, float cx, float y, float scale, Rgb colour)
    {
        std::vector<char> buffer(text.size() * 400);
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                              static_cast<int>(buffer.size()));
        const float width = static_cast<float>(stb_easy_font_width(const_cast<char*>(text.c_str()))) * scale;
        const auto* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            const float* quad = v + q * 16;  // four vertices of x, y, z, colour
            Box(cx - width / 2 + quad[0] * scale, y + quad[1] * scale, cx - width / 2 + quad[8] * scale,
                y + quad[9] * scale, colour);
        }
    }

    bool WriteJpeg(const std::filesystem::path& file) const
    {
        return stbi_write_jpg(file.c_str(), w, h, 3, pixels.data(), 88) != 0;
    }
    bool WritePng(const std::filesystem::path& file) const
    {
        return stbi_write_png(file.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
    }

    int w, h;
    std::vector<std::uint8_t> pixels;
};

// The look of one of the makers' games: its names and colours.
struct Game {
    const char* shortName;
    const char* title;
    const char* tagline;
    Rgb sky, horizon, ground, accent;
};

} // namespace promogen
