// A race ridden as a player rides it, in the window against the local service server, replays
// headless to the same result line and the same final pose: a fall and a revive through the real
// rewarded video (the full-screen ad, its countdown and close), a revive declined, a pause, a
// full-screen interstitial before the race (an earlier race in the same game) and the window
// resized in the middle of it.

#include "tests/support/DevServerProcess.h"

#include "tests/platform/render/TestWindow.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The result line's race fields. The time scale that ends the line is the game's at the moment
// the run stopped (a full-screen ad may cover the played race then), not the race's.
std::string RaceResult(const std::string& out)
{
    const std::size_t at = out.rfind("result: {");
    if (at == std::string::npos)
        return {};
    const std::string line = out.substr(at, out.find('\n', at) - at);
    return line.substr(0, line.rfind(",\"time_scale\":"));
}

// From the menu's home page into the first career race, to its start lights.
const std::string kMenuToRace = R"(click RaceBtn
wait 2
click Career
wait 2.5
click 0
wait 2.5
click BikeSelection
wait 2.5
click btn_raceStart
wait 6
)";

// From a fresh start to the first career race; what follows is the case's.
const std::string kToTheRace = "wait 1.5\nclick Close\nwait 2.5\nclick ClaimDay0\nwait 2.5\n" + kMenuToRace;

// Full throttle from the start, then into a wall. Ridden straight, the bike meets the first bend
// about nine seconds after the start lights: the cases without a fall stop before it.
constexpr const char* kIntoTheWall = R"(press UpArrow
wait 4
press LeftArrow
wait 7
release LeftArrow
wait 2
)";

// From the first race's start lights back to the menu by the pause panel's HOME (a full-screen
// interstitial comes up over the menu), its close, and into the same race again.
const std::string kHomeAndBack = "click Btn_Pause\nwait 1\nclick pauseToHome\nwait 6\nclick Ad_Close\nwait 2\n" + kMenuToRace;

struct Case {
    const char* what;
    const char* beforeRide;  // script lines from the race's start lights
    bool intoTheWall;
    const char* afterRide;   // script lines
    const char* expect;      // part of the result line
};

class ReplayOfAPlayedRace : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ReplayOfAPlayedRace, EndsWithTheSameResultLineAndPose)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    const fs::path dir = fs::temp_directory_path() / ("tiltrider_played_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "race.txt";
    const Case& c = GetParam();
    std::ofstream(script) << kToTheRace << c.beforeRide << (c.intoTheWall ? kIntoTheWall : "") << c.afterRide << "quit\n";
    const fs::path recording = dir / "race.trpl";

    const GameRun played = RunGameProgram("--window 1280x720 --services " + server.origin() + " --data-dir " + (dir / "player").string() +
                               " --script " + script.string() + " --record " + recording.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string result = RaceResult(played.output);
    ASSERT_NE(result.find(GetParam().expect), std::string::npos) << result;

    const GameRun replayed = RunGameProgram("--headless --data-dir " + (dir / "watcher").string() + " --replay " + recording.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: matches the recording"), std::string::npos) << replayed.output;
    EXPECT_EQ(RaceResult(replayed.output), result);
    // A race that did not replay keeps its script, recording and data folders for a look.
    if (::testing::Test::HasFailure())
        std::fprintf(stderr, "kept the played race in %s\n", dir.c_str());
    else
        fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayOfAPlayedRace,
                         ::testing::Values(Case{"a revive by the rewarded video", "", true,
                                                "click Btn_Watch\nwait 7\nclick Ad_Close\nwait 6\n",
                                                "\"respawns\":1"},
                                           Case{"a revive declined", "", true, "click Btn_Close\nwait 4\n",
                                                "\"falls\":1,\"respawns\":0"},
                                           Case{"a pause and a resume", "", false,
                                                "press UpArrow\nwait 3\nclick Btn_Pause\nwait 3\nclick resume\nwait 4\n",
                                                "\"falls\":0"},
                                           Case{"a full-screen interstitial before the race", kHomeAndBack.c_str(), false,
                                                "press UpArrow\nwait 8\n", "\"falls\":0"},
                                           Case{"the window resized mid-race", "", false,
                                                "press UpArrow\nwait 3\nresize 800x600\nwait 3\nresize 1600x900\nwait 2\n",
                                                "\"falls\":0"}));
