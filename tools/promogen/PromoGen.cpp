// promogen: draws the pictures of the makers' other games that the house ads show, so the local
// service server has something real to serve. For each game: a landscape picture (NAME_L.jpg),
// a portrait one (NAME.jpg) and an icon (NAME_I.png); and the exit page's picture.
//
//   promogen OUTPUT_DIR

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t)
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

struct Game {
    const char* shortName;
    const char* title;
    const char* tagline;
    Rgb sky, horizon, ground, accent;
};

const Game kGames[] = {
    {"offroad", "TILTRIDER OFFROAD", "DIRT TRACKS. BIG AIR.", {0.95f, 0.55f, 0.2f}, {1.0f, 0.85f, 0.55f},
     {0.45f, 0.28f, 0.15f}, {1.0f, 1.0f, 1.0f}},
    {"stunts", "TILTRIDER STUNTS", "FLIP IT. LAND IT.", {0.2f, 0.1f, 0.45f}, {0.85f, 0.3f, 0.6f},
     {0.12f, 0.1f, 0.2f}, {1.0f, 0.9f, 0.3f}},
    {"hillclimb", "TILTRIDER HILL CLIMB", "HOW HIGH CAN YOU RIDE?", {0.25f, 0.6f, 0.95f}, {0.8f, 0.95f, 1.0f},
     {0.2f, 0.55f, 0.25f}, {1.0f, 1.0f, 1.0f}},
};

Canvas Poster(const Game& game, int width, int height)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.Sky(game.sky, game.horizon);
    c.Hills(0.62f, 0.05f, 1.5f, Mix(game.ground, game.horizon, 0.45f), 0.7f);
    c.Hills(0.74f, 0.04f, 2.5f, game.ground, 2.1f);
    const float unit = std::min(w, h);
    c.Bike(w * 0.5f, h * 0.70f, unit * 0.36f, Mix(game.ground, {0, 0, 0}, 0.7f));
    c.Label(game.title, w * 0.5f, h * 0.10f, unit / 150.0f, game.accent);
    c.Label(game.tagline, w * 0.5f, h * 0.10f + unit * 0.12f, unit / 260.0f, game.accent);
    c.Box(w * 0.5f - unit * 0.2f, h * 0.86f, w * 0.5f + unit * 0.2f, h * 0.86f + unit * 0.09f, game.accent);
    c.Label("PLAY FREE", w * 0.5f, h * 0.86f + unit * 0.022f, unit / 240.0f, game.ground);
    return c;
}

Canvas Icon(const Game& game)
{
    Canvas c(192, 192);
    c.Sky(game.sky, game.horizon);
    c.Hills(0.7f, 0.06f, 1.0f, game.ground, 0.3f);
    c.Bike(96.0f, 128.0f, 90.0f, game.accent);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: promogen OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (const Game& game : kGames) {
        const std::string name = game.shortName;
        ok &= Poster(game, 1200, 744).WriteJpeg(out / (name + "_L.jpg"));
        ok &= Poster(game, 676, 1200).WriteJpeg(out / (name + ".jpg"));
        ok &= Icon(game).WritePng(out / (name + "_I.png"));
    }
    ok &= Poster(kGames[1], 1000, 620).WritePng(out / "exit_game.png");
    if (!ok) {
        std::fprintf(stderr, "promogen: cannot write the pictures into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
