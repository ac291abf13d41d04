// The scene chain the build settings name, run as the program: an unknown next scene is an error
// at start, and the empty base scene goes on to the menu.

#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Runs the game headless for two seconds with the shipped settings, `nextScene` replaced.
GameRun RunWithNextScene(const std::string& nextScene)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tiltrider-chain-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ifstream in(TILTRIDER_SOURCE_DIR "/assets/build_settings.json");
    std::ostringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    const std::string key = "\"nextScene\": \"DummyScene\"";
    settings.replace(settings.find(key), key.size(), "\"nextScene\": \"" + nextScene + "\"");
    std::ofstream(folder / "settings.json") << settings;

    GameRun run = RunGameProgram("--headless --seconds 2 --data-dir " + (folder / "data").string() + " --settings " +
                                 (folder / "settings.json").string());
    std::filesystem::remove_all(folder);
    return run;
}

} // namespace

TEST(BootChain, UnknownNextSceneIsAnErrorAtStart)
{
    const GameRun run = RunWithNextScene("Nowhere");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("nextScene 'Nowhere' is no scene of the game"), std::string::npos) << run.output;
}

TEST(BootChain, TheEmptyBaseSceneGoesOnToTheMenu)
{
    const GameRun run = RunWithNextScene("BaseScene");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene BaseScene active at "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene MenuScene active at "), std::string::npos) << run.output;
}
