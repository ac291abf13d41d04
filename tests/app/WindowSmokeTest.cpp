// Runs the built game in a window on the display (a virtual one in CI) and looks at the picture
// it leaves. Skips when there is no display.

#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool HaveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

int RunWindowedGame(const std::string& arguments)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

float Brightness(Color c)
{
    return (c.r + c.g + c.b) / 3.0f;
}

TEST(WindowSmoke, TheMenuIsDrawnWithItsTitle)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no display";
    const auto folder = std::filesystem::temp_directory_path() / "tiltrider-smoke-menu";
    std::filesystem::remove_all(folder);
    const auto shot = folder / "menu.png";
    ASSERT_EQ(RunWindowedGame("--data-dir " + folder.string() + " --scene MenuScene --frames 120 --screenshot " + shot.string()), 0);
    const auto picture = Texture2D::Load(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
    // The title's letters are bright on the dark page: the picture is not uniform and the
    // title band holds much brighter pixels than the corners.
    const float corner = Brightness(picture->GetPixel(10, 10));
    float brightest = 0.0f;
    for (int x = 300; x < 980; x += 4)
        for (int y = 480; y < 560; y += 4)
            brightest = std::max(brightest, Brightness(picture->GetPixel(x, y)));
    EXPECT_GT(brightest, corner + 0.3f);
}

TEST(WindowSmoke, WithoutADisplayTheGameSaysSoAndExits2)
{
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + TILTRIDER_BINARY +
                                " --frames 5 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
