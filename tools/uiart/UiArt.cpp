// Draws the game's UI pictures into a folder at build time: the rounded panel that buttons and
// pop-ups are cut from (nine-slice), and the icons. Every shape is a signed distance field, so
// its edges are smooth at any size.
//   uiart OUTPUT_FOLDER

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

class Picture {
public:
    explicit Picture(int size) : m_size(size), m_pixels(static_cast<std::size_t>(size * size), Rgba{1, 1, 1, 0}) {}

    // Paints `colour(x, y)` over the picture where the distance `shape(x, y)` (pixels, negative
    // inside) is below zero, with a one-pixel soft edge. x and y run 0..1 from the top left.
    void Fill(const std::function<float(float, float)>& shape, const std::function<Rgba(float, float)>& colour)
    {
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(m_size);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(m_size);
                const float coverage = std::clamp(0.5f - shape(u, v) * static_cast<float>(m_size), 0.0f, 1.0f);
                if (coverage <= 0.0f)
                    continue;
                Rgba c = colour(u, v);
                c.a *= coverage;
                Rgba& d = m_pixels[static_cast<std::size_t>(y * m_size + x)];
                const float a = c.a + d.a * (1.0f - c.a);
                if (a <= 0.0f)
                    continue;
                d.r = (c.r * c.a + d.r * d.a * (1.0f - c.a)) / a;
                d.g = (c.g * c.a + d.g * d.a * (1.0f - c.a)) / a;
                d.b = (c.b * c.a + d.b * d.a * (1.0f - c.a)) / a;
                d.a = a;
            }
    }
    void Fill(const std::function<float(float, float)>& shape, Rgba colour)
    {
        Fill(shape, [colour](float, float) { return colour; });
    }

    bool Save(const std::string& file) const
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(m_pixels.size() * 4);
        const auto byte = [](float f) { return static_cast<unsigned char>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
        for (const Rgba& p : m_pixels)
            for (const float f : {p.r, p.g, p.b, p.a})
                bytes.push_back(byte(f));
        return stbi_write_png(file.c_str(), m_size, m_size, 4, bytes.data(), m_size * 4) != 0;
    }

private:
    int m_size;
    std::vector<Rgba> m_pixels;
};

// Distances in picture units (0..1 across).
float Circle(float x, float y, float cx, float cy, float r)
{
    return std::hypot(x - cx, y - cy) - r;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r)
{
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Star(float x, float y, float cx, float cy, float outer, float inner)
{
    // The distance to a five-pointed star's outline, negative inside.
    constexpr float kPi = 3.14159265f;
    std::array<std::array<float, 2>, 10> points{};
    for (int i = 0; i < 10; ++i) {
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points[static_cast<std::size_t>(i)] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto& a = points[i];
        const auto& b = points[j];
        const float ex = b[0] - a[0], ey = b[1] - a[1];
        const float t = std::clamp(((x - a[0]) * ex + (y - a[1]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - a[0] - ex * t, y - a[1] - ey * t));
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside ? -best : best;
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// White so that the element's colour tints it: a light rim, and a face lit from above (lighter
// along its top edge, darker along its bottom one). The middle, the part that stretches across a
// panel, is one flat tone (kPanelFace) so the game can fill it as a plain colour.
constexpr float kPanelFace = 0.86f;

Picture Panel()
{
    Picture p(64);
    const auto outer = [](float x, float y) { return RoundedBox(x, y, 0.5f, 0.5f, 0.5f, 0.5f, 0.3f); };
    const auto face = [](float x, float y) { return RoundedBox(x, y, 0.5f, 0.5f, 0.455f, 0.455f, 0.26f); };
    p.Fill(outer, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    p.Fill(face, [](float, float y) {
        const Rgba flat{kPanelFace, kPanelFace, kPanelFace, 1};
        if (y < 0.25f)
            return Mix(Rgba{0.97f, 0.97f, 0.98f, 1}, flat, y / 0.25f);
        if (y > 0.75f)
            return Mix(flat, Rgba{0.70f, 0.70f, 0.74f, 1}, (y - 0.75f) / 0.25f);
        return flat;
    });
    return p;
}

Picture Coin()
{
    Picture p(64);
    p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.47f); }, Rgba{0.72f, 0.42f, 0.05f, 1});
    p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.40f); },
           [](float, float y) { return Mix(Rgba{1.0f, 0.86f, 0.30f, 1}, Rgba{0.95f, 0.62f, 0.10f, 1}, y); });
    // an engraved inner ring and a shine
    p.Fill([](float x, float y) { return std::abs(Circle(x, y, 0.5f, 0.5f, 0.29f)) - 0.025f; }, Rgba{0.80f, 0.50f, 0.08f, 0.9f});
    p.Fill([](float x, float y) { return RoundedBox(x, y, 0.5f, 0.5f, 0.045f, 0.16f, 0.04f); }, Rgba{0.80f, 0.50f, 0.08f, 0.9f});
    p.Fill([](float x, float y) { return Circle(x, y, 0.36f, 0.30f, 0.07f); }, Rgba{1, 1, 0.9f, 0.55f});
    return p;
}

Picture StarPicture(bool earned)
{
    Picture p(64);
    const auto star = [](float x, float y) { return Star(x, y, 0.5f, 0.54f, 0.47f, 0.2f); };
    const auto inner = [](float x, float y) { return Star(x, y, 0.5f, 0.54f, 0.47f, 0.2f) + 0.05f; };
    if (earned) {
        p.Fill(star, Rgba{0.72f, 0.42f, 0.05f, 1});
        p.Fill(inner, [](float, float y) { return Mix(Rgba{1.0f, 0.9f, 0.35f, 1}, Rgba{0.98f, 0.62f, 0.1f, 1}, y); });
    } else {
        p.Fill(star, Rgba{0.55f, 0.6f, 0.7f, 1});
        p.Fill(inner, Rgba{0.16f, 0.2f, 0.32f, 1});
    }
    return p;
}

// The white icons, tinted by their element.
Picture Lock()
{
    Picture p(64);
    p.Fill([](float x, float y) { return std::abs(RoundedBox(x, y, 0.5f, 0.36f, 0.2f, 0.22f, 0.2f)) - 0.055f; },
           Rgba{1, 1, 1, 1});
    p.Fill([](float x, float y) { return RoundedBox(x, y, 0.5f, 0.66f, 0.32f, 0.24f, 0.06f); }, Rgba{1, 1, 1, 1});
    p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.63f, 0.06f); }, Rgba{0.2f, 0.2f, 0.25f, 1});
    return p;
}

Picture Pause()
{
    Picture p(64);
    p.Fill([](float x, float y) { return RoundedBox(x, y, 0.33f, 0.5f, 0.1f, 0.34f, 0.04f); }, Rgba{1, 1, 1, 1});
    p.Fill([](float x, float y) { return RoundedBox(x, y, 0.67f, 0.5f, 0.1f, 0.34f, 0.04f); }, Rgba{1, 1, 1, 1});
    return p;
}

// The speaker's box and cone, on the left half.
Picture Speaker()
{
    Picture p(64);
    p.Fill([](float x, float y) { return RoundedBox(x, y, 0.22f, 0.5f, 0.1f, 0.14f, 0.02f); }, Rgba{1, 1, 1, 1});
    // the cone: a box narrowing to the left
    p.Fill([](float x, float y) {
        const float t = std::clamp((x - 0.25f) / 0.22f, 0.0f, 1.0f);
        const float half = 0.14f + 0.18f * t;
        return std::max({0.25f - x, x - 0.47f, std::abs(y - 0.5f) - half});
    }, Rgba{1, 1, 1, 1});
    return p;
}

Picture Sound()
{
    Picture p = Speaker();
    for (const float r : {0.16f, 0.28f})
        p.Fill([r](float x, float y) {
            const float ring = std::abs(Circle(x, y, 0.47f, 0.5f, r)) - 0.035f;
            return std::max(ring, 0.5f - x);
        }, Rgba{1, 1, 1, 1});
    return p;
}

// The speaker without its waves, crossed off: the sound is off.
Picture SoundOff()
{
    Picture p = Speaker();
    for (const float slope : {1.0f, -1.0f})
        p.Fill([slope](float x, float y) {
            // one stroke of the cross, right of the speaker
            const float dx = x - 0.72f, dy = y - 0.5f;
            return std::max(std::abs(dx * slope - dy) * 0.7071f - 0.035f, std::max(std::abs(dx), std::abs(dy)) - 0.14f);
        }, Rgba{1, 1, 1, 1});
    return p;
}

Picture Settings()
{
    Picture p(64);
    constexpr float kPi = 3.14159265f;
    p.Fill([](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        const float a = std::atan2(dy, dx);
        // eight teeth around a wheel
        const float tooth = std::cos(a * 8.0f) > 0.1f ? 0.44f : 0.34f;
        return std::hypot(dx, dy) - tooth;
    }, Rgba{1, 1, 1, 1});
    p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.14f); }, Rgba{0.2f, 0.2f, 0.25f, 1});
    (void)kPi;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: uiart OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::array<std::pair<const char*, Picture>, 10> pictures = {{
        {"panel", Panel()},
        {"coin", Coin()},
        {"star", StarPicture(true)},
        {"star_empty", StarPicture(false)},
        {"lock", Lock()},
        {"pause", Pause()},
        {"sound", Sound()},
        {"sound_off", SoundOff()},
        {"settings", Settings()},
        {"dot", [] {
             Picture p(32);
             p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.46f); }, Rgba{1, 1, 1, 1});
             return p;
         }()},
    }};
    for (const auto& [name, picture] : pictures) {
        const std::string file = folder + "/" + name + ".png";
        if (!picture.Save(file)) {
            std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
