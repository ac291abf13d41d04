// adgen: draws the creatives of the ad network's test campaigns, so the local service server has
// real pictures to hand to the ad SDK: two interstitials, an app-open picture, the four frames of a
// rewarded video and one banner for each banner size.
//
//   adgen OUTPUT_DIR

#include "tools/promogen/PromoCanvas.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The house-ad pictures' drawing surface serves the ad creatives too.
using promogen::Mix;
using promogen::Rgb;
using Picture = promogen::Canvas;

// One advertised (made-up) product: its colours and words.
struct Campaign {
    const char* title;
    const char* tagline;
    Rgb from, to, accent, ink;
};

constexpr Campaign kSpeedCola{"SPEED COLA", "THE DRINK OF CHAMPIONS", {0.85f, 0.1f, 0.12f}, {0.35f, 0.02f, 0.05f},
                              {1.0f, 0.85f, 0.2f}, {0.1f, 0.05f, 0.05f}};
constexpr Campaign kGripTyres{"GRIP TYRES", "HOLD EVERY CORNER", {0.1f, 0.3f, 0.6f}, {0.02f, 0.08f, 0.2f},
                              {0.4f, 0.9f, 1.0f}, {0.02f, 0.05f, 0.12f}};
constexpr Campaign kCastle{"CASTLE QUEST", "BUILD YOUR KINGDOM - FREE", {0.2f, 0.55f, 0.25f}, {0.05f, 0.2f, 0.08f},
                           {1.0f, 0.95f, 0.6f}, {0.05f, 0.12f, 0.05f}};
constexpr Campaign kGems{"GEM SWAP", "MATCH 3 - PLAY NOW", {0.5f, 0.15f, 0.65f}, {0.15f, 0.03f, 0.25f},
                         {1.0f, 0.7f, 0.95f}, {0.1f, 0.02f, 0.12f}};

// A full-screen advertisement: title, tagline, a call to action.
Picture Poster(const Campaign& c, int width, int height)
{
    Picture p(width, height);
    p.Gradient(c.from, c.to);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    p.Disc(w * 0.78f, h * 0.55f, unit * 0.28f, 0.0f, Mix(c.from, c.accent, 0.35f));
    p.Disc(w * 0.78f, h * 0.55f, unit * 0.18f, 0.0f, c.accent);
    p.Label(c.title, w * 0.40f, h * 0.22f, unit / 90.0f, c.accent);
    p.Label(c.tagline, w * 0.40f, h * 0.22f + unit * 0.16f, unit / 240.0f, {1, 1, 1});
    p.Box(w * 0.40f - unit * 0.22f, h * 0.72f, w * 0.40f + unit * 0.22f, h * 0.72f + unit * 0.11f, c.accent);
    p.Label("INSTALL NOW", w * 0.40f, h * 0.72f + unit * 0.03f, unit / 200.0f, c.ink);
    return p;
}

// One frame of the rewarded video: the same poster with a bouncing ball that moves frame by frame.
Picture VideoFrame(const Campaign& c, int frame, int frames)
{
    Picture p = Poster(c, 960, 540);
    const float t = static_cast<float>(frame) / static_cast<float>(frames);
    const float x = 80.0f + t * 800.0f;
    const float y = 470.0f - std::abs(std::sin(t * 3.14159f * 2.0f)) * 120.0f;
    p.Disc(x, y, 26.0f, 0.0f, {1, 1, 1});
    p.Disc(x, y, 18.0f, 0.0f, c.accent);
    return p;
}

// A banner: the title and a small call to action on the right.
Picture Banner(const Campaign& c, int width, int height)
{
    Picture p(width, height);
    p.Gradient(c.from, c.to);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (h >= 200.0f) {
        // Block letters stand about 7 font units tall: each line is placed by its middle.
        const float title = w / 130.0f, tagline = w / 190.0f, action = w / 160.0f;
        p.Label(c.title, w * 0.5f, h * 0.22f - 3.5f * title, title, c.accent);
        p.Label(c.tagline, w * 0.5f, h * 0.46f - 3.5f * tagline, tagline, {1, 1, 1});
        p.Box(w * 0.2f, h * 0.66f, w * 0.8f, h * 0.88f, c.accent);
        p.Label("INSTALL", w * 0.5f, h * 0.77f - 3.5f * action, action, c.ink);
        return p;
    }
    // The title fills the part left of the button, whatever the banner's width.
    const float button = h * 2.3f;
    const float room = w - button - h * 0.6f;
    const float titleWidth = static_cast<float>(stb_easy_font_width(const_cast<char*>(c.title)));
    const float scale = std::min(h / 20.0f, room * 0.85f / titleWidth);
    p.Label(c.title, room * 0.5f + h * 0.2f, h * 0.5f - 3.5f * scale, scale, c.accent);
    p.Box(w - button - h * 0.3f, h * 0.18f, w - h * 0.3f, h * 0.82f, c.accent);
    p.Label("OPEN", w - button * 0.5f - h * 0.3f, h * 0.5f - 2.1f * scale, scale * 0.6f, c.ink);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: adgen OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    ok &= Poster(kSpeedCola, 960, 540).WritePng(out / "interstitial_1.png");
    ok &= Poster(kGripTyres, 960, 540).WritePng(out / "interstitial_2.png");
    ok &= Poster(kCastle, 960, 540).WritePng(out / "app_open.png");
    constexpr int kVideoFrames = 4;
    for (int frame = 0; frame < kVideoFrames; ++frame)
        ok &= VideoFrame(kGems, frame, kVideoFrames).WritePng(out / ("rewarded_" + std::to_string(frame) + ".png"));
    ok &= Banner(kSpeedCola, 320, 50).WritePng(out / "banner_320x50.png");
    ok &= Banner(kGripTyres, 300, 250).WritePng(out / "banner_300x250.png");
    ok &= Banner(kCastle, 1280, 64).WritePng(out / "banner_1280x64.png");
    if (!ok) {
        std::fprintf(stderr, "adgen: cannot write the creatives into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
