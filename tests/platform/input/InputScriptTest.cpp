/*
 * Checks input scripts in two halves: parsing text or a file into a list of actions or an error
 * that names its place, and playing actions back through a running engine. For playback an
 * InputDriver is tied to an EngineHarness, actions are appended to its script and frames are run
 * to carry them out. Results are then read from Input, from the engine or from the requests the
 * script holds until they are taken.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <fstream>

using Type = InputScript::Action::Type;

TEST(InputScript, ReadsEveryActionWithCommentsAndBlankLines)
{
    const auto result = InputScript::Parse(
        "# a menu run\n"
        "\n"
        "press UpArrow\n"
        "  release up   # trailing comment\n"
        "tap 640 360\r\n"
        "drag 100 200 900 200 0.5\n"
        "tilt -0.4\n"
        "click Body1 (1)\n"
        "wait 2.5\n"
        "screenshot out/menu.png\n"
        "QUIT\n"
        "kill\n");
    ASSERT_TRUE(result) << result.error;
    const auto& a = result.script->actions();
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0].type, Type::Press);
    EXPECT_EQ(a[0].key, KeyCode::UpArrow);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].type, Type::Release);
    EXPECT_EQ(a[1].key, KeyCode::UpArrow);
    EXPECT_EQ(a[2].type, Type::Tap);
    EXPECT_EQ(a[2].from, Vector2(640.0f, 360.0f));
    EXPECT_EQ(a[3].type, Type::Drag);
    EXPECT_EQ(a[3].to, Vector2(900.0f, 200.0f));
    EXPECT_FLOAT_EQ(a[3].seconds, 0.5f);
    EXPECT_FLOAT_EQ(a[4].value, -0.4f);
    EXPECT_EQ(a[5].type, Type::Click);
    // The name runs to the end of the line, so its space and brackets survive.
    EXPECT_EQ(a[5].text, "Body1 (1)");
    EXPECT_FLOAT_EQ(a[6].seconds, 2.5f);
    EXPECT_EQ(a[7].text, "out/menu.png");
    EXPECT_EQ(a[8].type, Type::Quit);
    EXPECT_EQ(a[8].line, 11);
    EXPECT_EQ(a[9].type, Type::Kill);
}

TEST(InputScript, BadLineGivesItsNumberAndWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // A wrong number of arguments gives the usage text, while a malformed value is quoted: "resize
    // 1024 576" fails the first way, "resize 1024x" the second. Numbers must be finite, so 1e999
    // and nan are refused as numbers, not as out of range.
    const Case cases[] = {
        {"jump 3", "unknown action \"jump\""},
        {"press", "\"press\" expects one key name"},
        {"press Hyperdrive", "unknown key \"Hyperdrive\""},
        {"release a b", "\"release\" expects one key name"},
        {"tap 10", "\"tap\" expects X Y in pixels"},
        {"tap 10 north", "\"north\" is not a number"},
        {"tap 10 1e999", "\"1e999\" is not a number"},
        {"drag 0 0 10 10", "\"drag\" expects X1 Y1 X2 Y2 SECONDS"},
        {"drag 0 0 10 10 -1", "drag duration must not be negative"},
        {"tilt 1.5", "tilt 1.5 is outside -1..1"},
        {"tilt nan", "\"nan\" is not a number"},
        {"wait -2", "wait must not be negative"},
        {"wait 2s", "\"2s\" is not a number"},
        {"click", "\"click\" expects an object name"},
        {"screenshot   ", "\"screenshot\" expects a file name"},
        {"resize", "\"resize\" expects WIDTHxHEIGHT in pixels"},
        {"resize 1024 576", "\"resize\" expects WIDTHxHEIGHT in pixels"},
        {"resize 1024x", "\"1024x\" is not a window size (WIDTHxHEIGHT, 1 to 16384 pixels each)"},
        {"resize 0x576", "\"0x576\" is not a window size (WIDTHxHEIGHT, 1 to 16384 pixels each)"},
        {"resize 1024x-5", "\"1024x-5\" is not a window size (WIDTHxHEIGHT, 1 to 16384 pixels each)"},
        {"resize 99999x576", "\"99999x576\" is not a window size (WIDTHxHEIGHT, 1 to 16384 pixels each)"},
        {"quit now", "\"quit\" expects no arguments"},
        {"kill -9", "\"kill\" expects no arguments"},
    };
    for (const Case& c : cases) {
        // The bad line stands third, after a comment that still counts as a line, and the valid
        // quit behind it does not rescue the script.
        const auto result = InputScript::Parse(std::string("wait 1\n# comment\n") + c.line + "\nquit\n", "run.txt");
        EXPECT_FALSE(result) << c.line;
        EXPECT_EQ(result.error, std::string("run.txt:3: ") + c.error) << c.line;
    }
}

TEST(InputScript, AResizeAsksTheWindowForItsSizeOnce)
{
    // Either case of the x between width and height is accepted.
    const auto result = InputScript::Parse("resize 1024x576\nresize 800X600\n");
    ASSERT_TRUE(result) << result.error;
    const auto& a = result.script->actions();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].type, Type::Resize);
    EXPECT_EQ(a[0].to, Vector2(1024.0f, 576.0f));
    EXPECT_EQ(a[1].to, Vector2(800.0f, 600.0f));

    EngineHarness harness;
    InputDriver driver(harness);
    harness.RunFrames(1);
    driver.script().Append(*result.script);
    harness.RunFrames(1);
    // Both ran in one frame: the window takes the last size asked, and only once.
    EXPECT_EQ(driver.script().TakeResizeRequest(), std::optional<Vector2>(Vector2(800.0f, 600.0f)));
    EXPECT_FALSE(driver.script().TakeResizeRequest());
}

TEST(InputScript, MissingFileIsAnError)
{
    const auto result = InputScript::Load("/nonexistent/folder/run.txt");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "/nonexistent/folder/run.txt: cannot read the input script");
}

TEST(InputScript, AFolderIsAnError)
{
    // The data folder exists, so this path gets a message of its own rather than the one for a
    // file that cannot be read.
    EngineHarness harness;
    const auto result = InputScript::Load(harness.dataFolder());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, harness.dataFolder().string() + ": is a folder, not an input script");
}

TEST(InputScript, LoadsFromAFile)
{
    EngineHarness harness;
    const auto path = harness.dataFolder() / "run.txt";
    // The unnamed stream closes here, before Load opens the file.
    std::ofstream(path) << "press space\nwait 0.5\n";
    const auto result = InputScript::Load(path);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.script->actions().size(), 2u);
}

TEST(ScriptedInput, WaitHoldsTheNextActionForItsSeconds)
{
    EngineHarness harness;
    InputDriver driver(harness);
    harness.RunFrames(1);
    driver.script().Append(InputScript().Wait(1.0f).Press(KeyCode::Space));
    // The one-second wait covers these 60 frames, so Space is still up after them and goes down on
    // the 61st. The script counts as finished as soon as its last action has run.
    harness.RunFrames(60);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(driver.script().finished());
}

TEST(ScriptedInput, ScreenshotIsAskedForAndTheRestWaitsForTheNextFrame)
{
    EngineHarness harness;
    InputDriver driver(harness);
    // A screenshot ends the script's turn for the frame, although Press needs no wait of its own;
    // other actions can share a frame, as the two resizes above do.
    driver.script().Append(InputScript().Screenshot("a.png").Press(KeyCode::Return));
    harness.RunFrames(1);
    EXPECT_TRUE(driver.script().hasScreenshotRequest());
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // Taking the requests hands over the file names and clears them, so the same picture is not
    // asked for twice.
    EXPECT_EQ(driver.script().TakeScreenshotRequests(), std::vector<std::string>{"a.png"});
    EXPECT_FALSE(driver.script().hasScreenshotRequest());
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
}

TEST(ScriptedInput, QuitEndsTheRunAndSkipsTheRest)
{
    EngineHarness harness;
    InputDriver driver(harness);
    // The second frame shows that Press is dropped after Quit, not merely delayed. So finished()
    // means that nothing is left to run, not that each action was carried out.
    driver.script().Append(InputScript().Quit().Press(KeyCode::A));
    harness.RunFrames(2);
    EXPECT_TRUE(harness.engine().quitRequested());
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(driver.script().finished());
}
