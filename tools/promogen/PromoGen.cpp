// promogen: draws the pictures of the makers' other games that the house ads show, so the local
// service server has something real to serve. For each game: a landscape picture (NAME_L.jpg),
// a portrait one (NAME.jpg) and an icon (NAME_I.png); the exit page's picture; and the video
// ad's clip (stunts.mp4).
//
//   promogen OUTPUT_DIR

#include "PromoCanvas.h"
#include "PromoVideo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using promogen::Canvas;
using promogen::Game;
using promogen::Mix;
using promogen::Rgb;

// Order matters: main picks entry 1 for the exit page and the clip. The four colours are sky,
// horizon, ground and accent.
const Game kGames[] = {
    {"offroad", "TILTRIDER OFFROAD", "DIRT TRACKS. BIG AIR.", {0.95f, 0.55f, 0.2f}, {1.0f, 0.85f, 0.55f},
     {0.45f, 0.28f, 0.15f}, {1.0f, 1.0f, 1.0f}},
    {"stunts", "TILTRIDER STUNTS", "FLIP IT. LAND IT.", {0.2f, 0.1f, 0.45f}, {0.85f, 0.3f, 0.6f},
     {0.12f, 0.1f, 0.2f}, {1.0f, 0.9f, 0.3f}},
    {"hillclimb", "TILTRIDER HILL CLIMB", "HOW HIGH CAN YOU RIDE?", {0.25f, 0.6f, 0.95f}, {0.8f, 0.95f, 1.0f},
     {0.2f, 0.55f, 0.25f}, {1.0f, 1.0f, 1.0f}},
};

// Positions follow the width and height, while sizes follow the shorter side, so one layout serves
// both orientations. The title's scale is 744 / 150 = 4.96 for 1200 x 744 and 676 / 150 = 4.5 for
// 676 x 1200.
Canvas Poster(const Game& game, int width, int height)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.Sky(game.sky, game.horizon);
    // Later shapes paint over earlier ones, so the far hills, paled 45% towards the horizon
    // colour, must come before the near ones.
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
    // The error code keeps a failure from throwing; an unusable directory shows up when the
    // pictures are written.
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (const Game& game : kGames) {
        const std::string name = game.shortName;
        // &= does not short-circuit, so one failed picture still lets the others be tried, and the
        // exit code reports it at the end.
        ok &= Poster(game, 1200, 744).WriteJpeg(out / (name + "_L.jpg"));
        ok &= Poster(game, 676, 1200).WriteJpeg(out / (name + ".jpg"));
        ok &= Icon(game).WritePng(out / (name + "_I.png"));
    }
    ok &= Poster(kGames[1], 1000, 620).WritePng(out / "exit_game.png");
    ok &= promogen::WritePromoVideo(out / "stunts.mp4", kGames[1]);
    if (!ok) {
        std::fprintf(stderr, "promogen: cannot write the pictures into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
