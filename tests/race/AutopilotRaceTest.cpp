#include "app/GameApp.h"
#include "platform/serialization/JsonValue.h"
#include "tests/race/BikeFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The program as the command line runs it, in this process; returns the result line's record.
JsonValue RunHeadless(std::vector<std::string> args)
{
    // A folder of the test's own: the cases run side by side, and two runs saving into one folder
    // would trip over each other's files.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tiltrider_autopilot_" + name);
    std::filesystem::remove_all(data);
    args.insert(args.end(), {"--headless", "--data-dir", data.string()});
    const CommandLineResult parsed = CommandLine::Parse(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options)
        return {};
    ::testing::internal::CaptureStdout();
    const int exitCode = GameApp(*parsed.options).Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    const std::size_t at = out.rfind("result: ");
    EXPECT_NE(at, std::string::npos) << out;
    if (at == std::string::npos)
        return {};
    const std::string line = out.substr(at + 8, out.find('\n', at) - at - 8);
    auto parsedJson = JsonValue::Parse(line);
    EXPECT_TRUE(parsedJson.value) << line;
    return parsedJson.value ? *parsedJson.value : JsonValue{};
}

struct BikeRun {
    int bike;
    double minTopSpeedKmh;
    double maxTopSpeedKmh;
};

class AutopilotRace : public ::testing::TestWithParam<BikeRun> {};

TEST_P(AutopilotRace, FinishesTheFirstLevelsLapsWithoutAFall)
{
    const BikeRun run = GetParam();
    const JsonValue result = RunHeadless({"--scene", "3", "--autopilot", "--seconds", "180", "--bike",
                                          std::to_string(run.bike)});
    ASSERT_TRUE(result.IsObject());
    const auto number = [&](const char* name) {
        const JsonValue* v = result.Find(name);
        EXPECT_TRUE(v && v->IsNumber()) << name;
        return v ? v->AsDouble() : -1.0;
    };
    EXPECT_EQ(result.Find("scene")->AsString(), "Level01");
    // The run ends when the race is over: at the finish, well inside the 180 s.
    EXPECT_LT(number("seconds"), 180.0);
    ASSERT_NE(result.Find("finished"), nullptr);
    EXPECT_TRUE(result.Find("finished")->AsBool());
    EXPECT_GE(number("position"), 1.0);
    EXPECT_EQ(number("racers"), 4.0);
    EXPECT_EQ(number("falls"), 0.0);
    EXPECT_EQ(number("respawns"), 0.0);
    EXPECT_EQ(number("laps_done"), 1.0);
    EXPECT_GE(number("waypoint"), 0.0);
    EXPECT_EQ(number("bike"), run.bike);
    EXPECT_GT(number("max_speed_kmh"), run.minTopSpeedKmh);
    EXPECT_LT(number("max_speed_kmh"), run.maxTopSpeedKmh);
}

INSTANTIATE_TEST_SUITE_P(Bikes, AutopilotRace,
                         ::testing::Values(BikeRun{0, 80.0, 130.0}, BikeRun{5, 90.0, 145.0}, BikeRun{9, 100.0, 160.0}));

TEST(AutopilotCommandLine, NoRaceSceneReportsNoProgress)
{
    const JsonValue result = RunHeadless({"--scene", "MenuScene", "--frames", "5"});
    ASSERT_TRUE(result.IsObject());
    EXPECT_EQ(result.Find("scene")->AsString(), "MenuScene");
    EXPECT_TRUE(result.Find("waypoint")->IsNull());
    EXPECT_TRUE(result.Find("laps_done")->IsNull());
}

class AutopilotRidesLikeFingers : public BikeFixture {};

// On the twelfth level, well past the learner tracks, whose first bend asks for the brake.
TEST_F(AutopilotRidesLikeFingers, ItOnlyTiltsAndHoldsTheButtons)
{
    OpenRace(0, true, 11);
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    game.RunFrames(120);
    EXPECT_TRUE(keyboardControls::isForwardmove);
    EXPECT_FLOAT_EQ(hub->Horizontal, input.state().acceleration.x * 3.0f);
    EXPECT_GT(bike5->bikeSpeed, 20.0f);
    // It brakes with the back button before the first bend.
    ASSERT_TRUE(game.RunUntil([&] { return keyboardControls::isbreak; }, 30 * 60));
    EXPECT_FLOAT_EQ(hub->Vertical, -2.224f);
}

// A whole first level: between the back and the forward button there is always a frame with
// neither, so the throttle never starts from a brake value; over the line it rides on.
TEST_F(AutopilotRidesLikeFingers, NeverGasAndBrakeTogetherAndRidesOnOverTheLine)
{
    OpenRace(0, true);
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    bool lastForward = false;
    bool lastBack = false;
    int switches = 0;
    bool ok = true;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const bool forward = keyboardControls::isForwardmove;
            const bool back = keyboardControls::isbreak;
            if ((forward && lastBack) || (back && lastForward) || (forward && back))
                ok = false;
            if (forward && hub->Vertical < 0.0f)
                ok = false;  // the touch throttle ramping up from a brake value
            switches += forward != lastForward ? 1 : 0;
            lastForward = forward;
            lastBack = back;
            return hub->isLevelCompleted;
        },
        150 * 60));
    EXPECT_TRUE(ok);
    EXPECT_GT(switches, 4);
    const float atTheLine = bike5->bikeSpeed;
    game.RunFrames(60);
    EXPECT_GT(bike5->bikeSpeed, 0.6f * atTheLine) << "it keeps riding a second after the line";
}

} // namespace

