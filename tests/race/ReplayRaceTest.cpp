#include "app/GameApp.h"
#include "game/ServiceCalls.h"
#include "platform/core/Application.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/WatchVedioClosePop.h"
#include "race/replay/ReplayPlayer.h"
#include "race/control/SteeringAssist.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"
#include "services/native/MainThread.h"
#include "tests/race/BikeFixture.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class ReplayEveryScene : public ::testing::TestWithParam<int> {};

// Records a race ridden by the autopilot, then replays the file in a second run and compares the
// two.
TEST_P(ReplayEveryScene, ReplayOfAnAutopilotRaceEndsWithTheSameResultAndPose)
{
    const int scene = GetParam();
    const std::filesystem::path dir = TempFolder("scene" + std::to_string(scene));
    const std::string file = (dir / "race.trpl").string();
    const ProgramRun recorded = RunProgram({"--scene", std::to_string(scene), "--autopilot", "--seconds", "400", "--record", file},
                                    dir / "recording");
    // Stops here if the recording failed, because the checks below would then compare nothing of
    // worth.
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_NE(recorded.Result(), "");
    const ReplayFile::ReadResult read = ReplayFile::Load(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.replay->finished);
    // The file carries the result line as it was printed, so the replay can be held against it.
    EXPECT_EQ(read.replay->resultLine, recorded.Result());
    EXPECT_EQ(read.replay->finalPose.size(), 7u);

    // Another data folder: the replay brings the record it was raced with.
    const ProgramRun replayed = RunProgram({"--replay", file}, dir / "replaying");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    // Compares the whole line as text, so any difference in a printed value fails the test.
    EXPECT_EQ(replayed.Result(), recorded.Result());
    // The player checks the bike's final position and rotation to the bit.
    EXPECT_NE(replayed.err.find("replay: matches the recording"), std::string::npos) << replayed.err;
    // Watching the race again asks the services for nothing: no ads, events or rewards.
    const std::string log = replayed.out + replayed.err;
    EXPECT_EQ(log.find(ServiceCalls::SkipPrefix()), std::string::npos);
    EXPECT_EQ(log.find(ServiceCalls::CallPrefix()), std::string::npos);
    // The calls are still reached during a replay, but are logged as not sent. This also shows
    // that the two searches above looked at a log in which such calls came up.
    EXPECT_NE(log.find("Replay: not sent: "), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Range leaves out its end, so the + 1 is what brings the free ride scene in.
INSTANTIATE_TEST_SUITE_P(RaceScenes, ReplayEveryScene,
                         ::testing::Range(SceneCatalog::kFirstCareerScene, SceneCatalog::kFreeRideScene + 1));

TEST(ReplayCommandLine, ABadReplayFileStopsTheProgramWithItsReason)
{
    const std::filesystem::path dir = TempFolder("bad");
    {
        std::ofstream bad(dir / "bad.trpl", std::ios::binary);
        // Five bytes: the right letters and one more, which is less than the 20-byte header, so
        // the reader reports a truncated file.
        bad << "TRPL\x01";
    }
    const ProgramRun run = RunProgram({"--replay", (dir / "bad.trpl").string()}, dir / "data");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot play the replay"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("truncated"), std::string::npos) << run.err;
    // No race was run, so there is no result line either.
    EXPECT_EQ(run.Result(), "");
    std::filesystem::remove_all(dir);
}

TEST(ReplayCommandLine, TheOptionsAreOfferedAndAReplayTakesNoRiderOptions)
{
    const std::string usage = CommandLine::Usage();
    EXPECT_NE(usage.find("--record FILE"), std::string::npos);
    EXPECT_NE(usage.find("--replay FILE"), std::string::npos);
    const std::filesystem::path dir = TempFolder("options");
    // Each of these options would change the race being replayed. The arguments parse, as
    // RunProgram expects, and the refusal comes from Run with exit code 2. The replay file named
    // here does not exist, yet the message is about the options, so they are checked first.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--autopilot"}, {"--bike", "3"}, {"--scene", "3"}, {"--record", "x.trpl"}}) {
        std::vector<std::string> args = {"--replay", (dir / "any.trpl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = RunProgram(args, dir / "data");
        EXPECT_EQ(run.exitCode, 2) << extra[0];
        EXPECT_NE(run.err.find("--replay plays the recorded race as it was"), std::string::npos) << run.err;
    }
    std::filesystem::remove_all(dir);
}

// A race on the first level: recorded as it is ridden, then played back in a new engine.
class ReplayRace : public BikeFixture {
protected:
    void TearDown() override
    {
        // The listeners capture this fixture and the events are static, so they are removed before
        // the fixture goes away.
        controlHub::HurtClipEvent.RemoveListener(m_hurt);
        controlHub::RespawnEvent.RemoveListener(m_respawn);
        BikeFixture::TearDown();
    }

    // Subscribes to the game's own events, so the same counters serve for the ride and for its
    // replay.
    void CountFallsAndRespawns()
    {
        m_hurt = controlHub::HurtClipEvent.AddListener([this] { ++falls; });
        m_respawn = controlHub::RespawnEvent.AddListener([this] { ++respawns; });
    }

    // Plays the replay on the same data folder after a restart of the game.
    ReplayPlayer* Replay(const ReplayFile& replay)
    {
        game.Restart();
        game.scenes().AddToBuild(kRecordScene, "ReplayRaceRecord", [](Scene&) {
            GameObject* go = GameObject::Create("GameDataHandler");
            go->AddComponent<GameDataHandler>();
            Component::DontDestroyOnLoad(go);
        });
        game.scenes().AddToBuild(kEmptyScene, "ReplayRaceEmpty", [](Scene&) {});
        game.Open(kRecordScene);
        playersRecord = *GameDataHandler::Instance->GameData;
        EXPECT_EQ(ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(replay)), "");
        game.Open(SceneCatalog::kFirstCareerScene);
        falls = respawns = 0;
        ReplayPlayer* player = ReplayPlayer::current;
        EXPECT_NE(player, nullptr);
        if (player)
            game.RunUntil([&] { return player->done() || player->diverged(); }, player->framesTotal() + 10);
        return player;
    }

    static constexpr int kEmptyScene = 41;
    int falls = 0;
    int respawns = 0;
    GameData playersRecord;  // the record in memory before the replay

private:
    Event<>::Token m_hurt = 0;
    Event<>::Token m_respawn = 0;
};

TEST_F(ReplayRace, FallsAndRevivesPlayBackAsTheyHappened)
{
    OpenRace(3);
    CountFallsAndRespawns();
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    buttons->ForwardPress();
    for (const float tilt : {-1.0f, 1.0f}) {
        input.Tilt(tilt);  // into a wall
        ASSERT_TRUE(game.RunUntil([&] { return bike5->onetimeRespawn; }, 15 * 60));
        input.Tilt(0.0f);
        game.RunFrames(45);
        ASSERT_NE(WatchVedioClosePop::_inst, nullptr);
        WatchVedioClosePop::_inst->ReviveVideoWatched(true);  // the video was watched
        game.RunFrames(90);
    }
    buttons->BreakPressDown();
    game.RunFrames(30);
    buttons->BreakPressUP();
    game.RunFrames(60);
    ASSERT_GE(falls, 2);
    ASSERT_GE(respawns, 2);
    const int recordedFalls = falls;
    const int recordedRespawns = respawns;
    const ReplayFile recording = ReplayRecorder::current->Recording();
    EXPECT_EQ(recording.bike, 3);

    const ReplayPlayer* player = Replay(recording);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->done());
    EXPECT_FALSE(player->diverged()) << player->divergence();
    EXPECT_EQ(falls, recordedFalls);
    EXPECT_EQ(respawns, recordedRespawns);
    EXPECT_EQ(controlHub::Find()->currentbike, 3);
    EXPECT_TRUE(GameDataHandler::savesHeld());
    // The player's own record is back once the replay's scene is gone.
    game.Open(kEmptyScene);
    EXPECT_FALSE(GameDataHandler::savesHeld());
    EXPECT_EQ(GameData::ToJson(*GameDataHandler::Instance->GameData), GameData::ToJson(playersRecord));
}

// The assist's turns are in the steering the recording keeps: switched off since, the replay still
// rides the same race.
TEST_F(ReplayRace, ARaceRiddenWithTheAssistPlaysBackTheSameWithItOff)
{
    ASSERT_TRUE(SteeringAssist::Enabled());
    OpenRace(1);
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    buttons->ForwardPress();
    game.RunFor(6.0);
    input.Hold(KeyCode::LeftArrow);
    game.RunFor(0.3);
    input.Release(KeyCode::LeftArrow);
    game.RunFor(6.0);
    const ReplayFile recording = ReplayRecorder::current->Recording();

    SteeringAssist::SetEnabled(false);
    const ReplayPlayer* player = Replay(recording);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->done());
    EXPECT_FALSE(player->diverged()) << player->divergence();
    SteeringAssist::SetEnabled(true);
}

// How a revive reaches the race: the rewarded video's reward comes from the ad SDK's thread through
// the main-thread queue (drained by a routine, in the middle of a frame), after a full-screen ad
// that held the game at time scale 0.
struct ReviveTiming {
    const char* what;
    int adFrames;      // frames the ad holds the game at time scale 0
    int afterFrames;   // frames from the ad's close to the reward
    bool throughQueue; // delivered by the main-thread queue; else between two frames
};

class ReplayRevived : public ReplayRace, public ::testing::WithParamInterface<ReviveTiming> {};

TEST_P(ReplayRevived, AReviveReplaysToTheSameResultAndPoseWhateverPartOfTheFrameItCameIn)
{
    const ReviveTiming& c = GetParam();
    OpenRace(1);
    GameObject::Create("MainThread")->AddComponent<MainThread>();
    CountFallsAndRespawns();
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    buttons->ForwardPress();
    input.Tilt(-1.0f);  // into a wall
    ASSERT_TRUE(game.RunUntil([&] { return bike5->onetimeRespawn; }, 15 * 60));
    input.Tilt(0.0f);
    game.RunFrames(45);
    ASSERT_NE(WatchVedioClosePop::_inst, nullptr);
    Time::SetTimeScale(0.0f);
    game.RunFrames(c.adFrames);
    Time::SetTimeScale(1.0f);
    game.RunFrames(c.afterFrames);
    const auto revive = [] {
        if (WatchVedioClosePop* pop = WatchVedioClosePop::_inst)
            pop->ReviveVideoWatched(true);
    };
    if (c.throughQueue)
        MainThread::Call(revive);
    else
        revive();
    ASSERT_TRUE(game.RunUntil([&] { return respawns == 1; }, 60));
    game.RunFrames(150);
    ASSERT_EQ(falls, 1);
    const ReplayFile recording = ReplayRecorder::current->Recording();
    const std::vector<float> pose = recording.finalPose;

    const ReplayPlayer* player = Replay(recording);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->done());
    EXPECT_FALSE(player->diverged()) << player->divergence();
    EXPECT_EQ(respawns, 1);
    // The respawn is recorded at the physics step it took effect.
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_NE(recording.events[0].step, ReplayFile::Event::kNoStep);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayRevived,
    ::testing::Values(ReviveTiming{"between two frames, without an ad", 0, 0, false},
                      ReviveTiming{"through the queue, without an ad", 0, 0, true},
                      ReviveTiming{"through the queue in the frame the ad closed", 120, 0, true},
                      ReviveTiming{"through the queue a frame after the ad", 120, 1, true},
                      ReviveTiming{"through the queue two frames after the ad", 120, 2, true},
                      ReviveTiming{"between two frames after the ad", 120, 1, false}));

// The game sent to the background in the middle of a race and brought back, as the window's
// minimise and restore do: the frames it runs meanwhile may be at the display's pace, one long
// frame after a phone let the process sleep, or uneven; the pause panel may be open over it.
struct Background {
    const char* what;
    std::vector<double> frames;  // lengths of the frames run in the background, seconds
    bool onThePausePanel;
};

class ReplayBackgrounded : public ReplayRace, public ::testing::WithParamInterface<Background> {};

TEST_P(ReplayBackgrounded, ARaceSentToTheBackgroundAndBackReplaysToTheSameResultAndPose)
{
    const Background& c = GetParam();
    OpenRace(1);
    CountFallsAndRespawns();
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    buttons->ForwardPress();
    game.RunFor(3.0);
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    ASSERT_NE(manager, nullptr);
    if (c.onThePausePanel)
        manager->PauseBtnClick();
    Application::SetPaused(true);
    for (const double frame : c.frames) {
        game.clock().SetStep(frame);
        game.RunFrames(1);
    }
    game.clock().SetStep(EngineHarness::kFrameSeconds);
    Application::SetPaused(false);
    game.RunFrames(1);
    if (c.onThePausePanel)
        manager->ButtonClickInGame("resume");
    game.RunFor(4.0);
    const ReplayFile recording = ReplayRecorder::current->Recording();
    const int recordedFalls = falls;
    // The countdown and seven seconds of riding at 50 steps a second, and the background's own.
    EXPECT_GT(recording.steps.size(), std::size_t{(3 + 3 + 4) * 50});
    EXPECT_GT(progress->distance(), 50.0f);

    const ReplayPlayer* player = Replay(recording);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->done());
    EXPECT_FALSE(player->diverged()) << player->divergence();
    EXPECT_EQ(falls, recordedFalls);
    EXPECT_EQ(respawns, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayBackgrounded,
    ::testing::Values(Background{"minimised for three seconds at the display's pace", std::vector<double>(180, 1.0 / 60.0), false},
                      Background{"one frame of 5 s after the process slept", {5.0}, false},
                      Background{"uneven frames", {0.05, 0.003, 0.3, 0.0, 1.2, 0.021}, false},
                      Background{"minimised on the pause panel", std::vector<double>(90, 1.0 / 60.0), true},
                      Background{"one frame of 5 s on the pause panel", {5.0}, true}));

TEST_F(ReplayRace, HoldingAReplayStillChangesNothing)
{
    OpenRace(1, true);
    game.RunFrames(8 * 60);
    const ReplayFile recording = ReplayRecorder::current->Recording();
    game.Restart();
    game.scenes().AddToBuild(kRecordScene, "ReplayRaceRecord", [](Scene&) {
        GameObject::Create("GameDataHandler")->AddComponent<GameDataHandler>();
    });
    game.Open(kRecordScene);
    ASSERT_EQ(ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(recording)), "");
    game.Open(SceneCatalog::kFirstCareerScene);
    ReplayPlayer* player = ReplayPlayer::current;
    ASSERT_NE(player, nullptr);
    // Held twice, in the countdown and at speed, for longer than a waypoint takes to pass.
    for (const int at : {100, 300}) {
        game.RunUntil([&] { return player->framesPlayed() >= at; });
        player->paused = true;
        game.RunFrames(1);  // the frame already given to the clock
        const int heldAt = player->framesPlayed();
        game.RunFrames(90);
        EXPECT_EQ(player->framesPlayed(), heldAt);
        EXPECT_TRUE(game.engine().worldHeld());
        player->paused = false;
    }
    game.RunUntil([&] { return player->done() || player->diverged(); }, player->framesTotal());
    EXPECT_TRUE(player->done());
    EXPECT_FALSE(player->diverged()) << player->divergence();
}

// One change to a good recording and what the player must say about it.
struct Tamper {
    const char* what;
    std::function<void(ReplayFile&)> change;
    const char* divergence;  // part of the message; null when the replay must play to its end
};

// Takes its parameter through WithParamInterface, because ReplayRace already brings the Test base
// class.
class ReplayDiverging : public ReplayRace, public ::testing::WithParamInterface<Tamper> {};

TEST_P(ReplayDiverging, ARaceThatRunsDifferentlySaysWhere)
{
    // Static, so the race is ridden once and shared by the cases run in this process. Whichever
    // case runs first records it, so a single case can also be run alone.
    static ReplayFile recording;
    if (recording.steps.empty()) {
        OpenRace(1, true);
        game.RunFrames(10 * 60);
        recording = ReplayRecorder::current->Recording();
    }
    // Changes a copy. The shared recording has to stay as it was for the cases after this one.
    ReplayFile replay = recording;
    GetParam().change(replay);
    const ReplayPlayer* player = Replay(replay);
    ASSERT_NE(player, nullptr);
    // A null message means that the change must not matter and the replay runs to its end.
    if (!GetParam().divergence) {
        EXPECT_TRUE(player->done());
        EXPECT_FALSE(player->diverged()) << player->divergence();
        return;
    }
    EXPECT_TRUE(player->diverged());
    EXPECT_NE(player->divergence().find(GetParam().divergence), std::string::npos) << player->divergence();
}

// There are 50 physics steps to a second, so steps 250 to 299 are the second from 5 s to 6 s, and
// the difference is reported at 5.50 s, not at the first altered step. The build rows form a pair:
// another build number alone is accepted, but once the bodies differ the message names it. Cutting
// 60 steps leaves frames without inputs. The last row leaves the inputs alone and moves the
// recorded end by 1 in x, so only the final check can notice it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayDiverging,
    ::testing::Values(
        Tamper{"as recorded", [](ReplayFile&) {}, nullptr},
        Tamper{"another build that runs the same", [](ReplayFile& r) { r.buildVersion = "0.9"; }, nullptr},
        Tamper{"the throttle let go for a second at 5 s",
               [](ReplayFile& r) {
                   for (int k = 250; k < 300; ++k)
                       r.steps[static_cast<std::size_t>(k)].Vertical = 0.0f;
               },
               "the bodies left the recording at 5.50 s"},
        Tamper{"another build that steers differently",
               [](ReplayFile& r) {
                   r.buildVersion = "0.9";
                   r.steps[300].Horizontal = 1.0f;
               },
               "recorded with build 0.9, this is build"},
        Tamper{"inputs cut short",
               [](ReplayFile& r) { r.steps.resize(r.steps.size() - 60); }, "ran on past the recorded inputs"},
        Tamper{"a different end", [](ReplayFile& r) { r.finalPose[0] += 1.0f; }, "ended the race somewhere else"}));
