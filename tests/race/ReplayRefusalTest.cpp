// A replay never touches the player's progress: a recording edited to open anything but a race
// scene of this build, or one with a level, bike or counts its scene cannot have, is refused
// before a scene loads, naming the field; a replay that plays leaves the player's save, its last
// good copy and the preferences as they were, to the byte.

#include "app/GameApp.h"
#include "app/RaceRun.h"
#include "data/GameDataFile.h"
#include "data/GameDataHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "race/replay/ReplayFile.h"
#include "services/social/GooglePlayGamesHandler.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A player's data folder: a save of 1,500 coins and two levels, its last good copy, preferences.
struct PlayersFiles {
    fs::path folder;
    // Contents of the three files in the order Files() lists them, so index 0 is the save; the
    // last test in this file relies on that.
    std::vector<std::string> before;

    // One list serves both the snapshot and the later comparison. A file added here is covered by
    // both, but the constructor must write it too, and the save has to stay first.
    static std::vector<fs::path> Files(const fs::path& folder)
    {
        return {folder / "GameData.dat", folder / "GameData.dat.bak", folder / PreferenceStore::kFileName};
    }

    // Writes the files and then reads them back, so the snapshot holds the bytes on disk rather
    // than the values passed in. Build it before starting the program or harness on the folder, or
    // their writes would become part of the snapshot.
    explicit PlayersFiles(fs::path at) : folder(std::move(at))
    {
        fs::create_directories(folder);
        GameData record;
        record.myGameCoins = 1500;
        record.totLvlsPlayed = 2;
        // Ten bikes and fifteen levels match the ranges the refusal table expects, bikes 0 to 9
        // and levels 0 to 14.
        record.bikes = std::vector<std::int32_t>(10, 0);
        (*record.bikes)[0] = 1;
        record.winstarsInLvl = std::vector<std::int32_t>(15, 0);
        (*record.winstarsInLvl)[0] = 3;
        EXPECT_TRUE(GameDataFile::Write(folder / "GameData.dat", record));
        EXPECT_TRUE(GameDataFile::Write(folder / "GameData.dat.bak", record));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loop below reads the file. The 7 is the value the held test expects to get
        // back.
        std::ofstream(folder / PreferenceStore::kFileName) << "tiltrider-preferences 1\ni\tDailyBonusDay\t7\n";
        for (const fs::path& f : Files(folder))
            before.push_back(ReadAll(f));
    }

    void ExpectUntouched() const
    {
        const std::vector<fs::path> files = Files(folder);
        // Compares by position, which works because Files() returns the same order now as it did
        // for the snapshot.
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(ReadAll(files[i]), before[i]) << files[i] << " was changed";
    }
};

// A first-level race ridden by the autopilot for 12 s, recorded on a fresh start.
const ReplayFile& Recorded()
{
    // A function-local static runs the program once per test process; later calls share the
    // result. A failed load gives a default ReplayFile, so the tests that use it first assert that
    // steps is not empty.
    static const ReplayFile recording = [] {
        const fs::path dir = TempFolder("recording");
        const std::string file = (dir / "race.trpl").string();
        // Scene 3 is Level01, the scene the table's cases start from. The run gets its own data
        // folder, apart from the one PlayersFiles sets up.
        const ProgramRun run = RunProgram({"--scene", "3", "--autopilot", "--seconds", "12", "--record", file}, dir / "data");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        ReplayFile::ReadResult read = ReplayFile::Load(file);
        EXPECT_TRUE(read) << read.error;
        return read ? *read.replay : ReplayFile{};
    }();
    return recording;
}

struct Edit {
    const char* what;
    // Works on a copy of the shared recording and should break one rule, so that the message can
    // be tied to one field.
    std::function<void(ReplayFile&)> change;
    const char* refusal;  // part of the message
};

class ReplayEdited : public ::testing::TestWithParam<Edit> {};

} // namespace

TEST_P(ReplayEdited, IsRefusedBeforeAnySceneLoadsAndTouchesNoFileOfThePlayer)
{
    ASSERT_FALSE(Recorded().steps.empty());
    const fs::path dir = TempFolder("edited");
    // A copy, because the shared recording has to stay intact for the cases that follow.
    ReplayFile replay = Recorded();
    GetParam().change(replay);
    const fs::path file = dir / "edited.trpl";
    // Saving accepts the edited values, so the refusal has to come from the program that reads the
    // file.
    ASSERT_TRUE(replay.Save(file));
    const PlayersFiles player(dir / "player");

    const ProgramRun run = RunProgram({"--replay", file.string()}, player.folder);
    // Exit code 2 is the refusal; a replay that plays and matches exits with 0, as the test
    // further down expects.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("cannot play the replay " + file.string() + ": " + GetParam().refusal), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("result: "), std::string::npos) << "a scene ran: " << run.out;
    player.ExpectUntouched();
    fs::remove_all(dir);
}

// Each case starts from the same valid 12 s recording of Level01, so fields it leaves alone still
// agree. Changing the name alone keeps index 3, and the message then compares against Level01.
// Cutting the frames to 60 leaves 1.00 s of frames against 600 steps of 0.02 s, which is 12.00 s.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayEdited,
    ::testing::Values(
        Edit{"the boot scene by name", [](ReplayFile& r) { r.sceneName = "BootScene"; },
             "its scene name 'BootScene' is not the name of race scene 3 ('Level01')"},
        Edit{"the boot scene by name and index",
             [](ReplayFile& r) {
                 // Name and index agree with each other here, so the refusal has to rest on the
                 // index not being a race scene.
                 r.sceneName = "BootScene";
                 r.sceneIndex = 0;
             },
             "its scene index 0 is no race scene of this build"},
        Edit{"the menu", [](ReplayFile& r) {
                 r.sceneName = "MenuScene";
                 r.sceneIndex = 2;
             },
             "its scene index 2 is no race scene of this build"},
        Edit{"a scene index the build does not have", [](ReplayFile& r) { r.sceneIndex = 999; },
             "its scene index 999 is no race scene of this build"},
        Edit{"another race scene's index", [](ReplayFile& r) { r.sceneIndex = 4; },
             "its scene name 'Level01' is not the name of race scene 4 ('Level02')"},
        Edit{"another career level", [](ReplayFile& r) { r.currentLevel = 7; },
             "its level 7 is not the level of Level01 (0)"},
        Edit{"a quick race on no career level",
             [](ReplayFile& r) {
                 // Name and index are changed together so that the scene itself passes and the
                 // check reaches the level, where 40 lies outside 0 to 14.
                 r.sceneName = "QuickRace";
                 r.sceneIndex = 18;
                 r.currentLevel = 40;
             },
             "its level 40 is no career level (0 to 14)"},
        Edit{"a bike the garage does not have", [](ReplayFile& r) { r.bike = 10; }, "its bike 10 is no bike of this build (0 to 9)"},
        Edit{"a bike model the garage does not have", [](ReplayFile& r) { r.bikeModel = 42; },
             "its bike model 42 is no bike of this build"},
        Edit{"more levels than the career has", [](ReplayFile& r) { r.levelsUnlocked = 16; },
             "its unlocked levels 16 are not 0 to 15"},
        Edit{"a balance below nothing", [](ReplayFile& r) { r.coinsBefore = -5; }, "its coins -5 are below 0"},
        Edit{"a place behind the last of four riders", [](ReplayFile& r) { r.position = 5; },
             "its place 5 is no place among the 4 riders of Level01"},
        Edit{"no frames", [](ReplayFile& r) { r.frameSeconds.clear(); }, "it holds no frames"},
        Edit{"no physics steps", [](ReplayFile& r) { r.steps.clear(); }, "it holds no physics steps"},
        Edit{"frames cut to a second",
             [](ReplayFile& r) { r.frameSeconds.resize(60); }, "its physics steps (600, 12.00 s) outlast its frames (1.00 s)"},
        Edit{"a finish after the end",
             [](ReplayFile& r) {
                 // The recording is marked finished along with the time, and 500 s is far past its
                 // 12 s.
                 r.finished = true;
                 r.finishSeconds = 500.0f;
             },
             "its finish time 500.00 s lies outside its race"},
        Edit{"a start after the end", [](ReplayFile& r) { r.startSeconds = 300.0f; }, "its start time 300.00 s lies beyond"}));

TEST(ReplayPlayersFiles, AReplayThatPlaysLeavesTheSaveItsCopyAndThePreferencesAsTheyWere)
{
    ASSERT_FALSE(Recorded().steps.empty());
    const fs::path dir = TempFolder("plays");
    const fs::path file = dir / "race.trpl";
    ASSERT_TRUE(Recorded().Save(file));
    const PlayersFiles player(dir / "player");
    const ProgramRun run = RunProgram({"--replay", file.string()}, player.folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Exit code 0 alone would not show that the ride was reproduced; this line on the error stream
    // does.
    EXPECT_NE(run.err.find("replay: matches the recording"), std::string::npos) << run.err;
    player.ExpectUntouched();
    fs::remove_all(dir);
}

TEST(ReplayPlayersFiles, WhileHeldNothingIsWrittenAndThePreferencesComeBackAsTheyWere)
{
    const PlayersFiles player(TempFolder("held") / "player");
    GameHarness game(player.folder);
    game.Open(1);  // the base scene loads the player's save
    Engine& engine = game.engine();
    // The hold starts after the save is loaded, so the changes below are made to a live record and
    // live preferences.
    engine.HoldPlayerFiles(true);
    Preferences::SetInt("DailyBonusDay", 8);
    Preferences::SetString("claimed", "yes");
    Preferences::Save();
    if (GameDataHandler* handler = GameDataHandler::Instance; handler && handler->GameData) {
        handler->GameData->myGameCoins = 0;
        handler->GameData->totLvlsPlayed = 1;
        handler->CheckInItSave();
    }
    game.RunFrames(3);  // the end of a frame writes a changed record
    player.ExpectUntouched();
    // Letting go drops what was set during the hold: DailyBonusDay returns from 8 to 7 and
    // "claimed" is gone.
    engine.HoldPlayerFiles(false);
    EXPECT_EQ(Preferences::GetInt("DailyBonusDay"), 7);
    EXPECT_FALSE(Preferences::HasKey("claimed"));
    // Saving is allowed again here, so the restored preferences must write out the same bytes as
    // before.
    Preferences::Save();
    player.ExpectUntouched();
}

TEST(ReplayRun, AHeadlessReplayRunningPastItsRecordingStopsAndFails)
{
    GameHarness game(TempFolder("overrun") / "data");
    LaunchOptions options;
    options.headless = true;
    options.replay = "gone.trpl";
    RaceRun race(options, game.engine());
    race.LimitReplay(2.0);  // no race scene opens: nothing would end the run
    int frames = 0;
    // The cap of 1200 frames, 20 s at 60 frames a second, ends the loop if the run never stops
    // itself.
    while (!race.RaceOver() && frames < 20 * 60) {
        game.RunFrames(1);
        ++frames;
    }
    const double stoppedAt = game.engine().time().unscaledTime;
    // The limit of 2.0 s plus the 1 s of grace named in the message gives 3.0 s; the extra 0.1 s
    // leaves room for a few frames.
    EXPECT_GT(stoppedAt, 3.0);
    EXPECT_LT(stoppedAt, 3.1);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // Called while both streams are captured, because the message checked below is printed to the
    // error stream.
    EXPECT_EQ(race.Finish(), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("the replay gone.trpl ran on past its recording (2.00 s) by more than 1 s"), std::string::npos) << err;
}

TEST(ReplayPlayersFiles, AWholeStartUpWhileHeldWritesNeitherTheFilesNorTheCloudSlot)
{
    // Held and not held: the same start-up against the server, with an empty slot to upload to.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "not held");
        // A new server for each pass keeps one pass's requests out of the other's log. Declared
        // first, it also outlives the game that talks to it.
        DevServerProcess server;
        ASSERT_FALSE(server.origin().empty());
        const PlayersFiles player(TempFolder(held ? "startup_held" : "startup") / "player");
        GameHarness game(player.folder, ServicesFixture::OptionsAt(server.origin()));
        // The hold must be in place before the boot scene opens, or the start-up's own writes
        // would come before it.
        game.engine().HoldPlayerFiles(held);
        game.Open(SceneCatalog::kBootScene);
        // Measured on the real clock, since the server is a separate process whose answers do not
        // depend on the number of frames run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Start-up counts as over once the menu is open, the handler is initialised and no request
        // is pending.
        const auto answered = [&] {
            return game.scenes().activeScene().name == "MenuScene" && GooglePlayGamesHandler::Instance &&
                   GooglePlayGamesHandler::Instance->isInitialized && GooglePlayGamesHandler::Instance->sdk()->pendingCount() == 0;
        };
        while (!answered() && std::chrono::steady_clock::now() < limit) {
            game.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(answered());
        // Gives a late write or upload time to happen, so that its absence in the held pass means
        // something.
        game.RunFrames(30);
        const std::string log = server.RequestLog();
        if (held) {
            player.ExpectUntouched();
            EXPECT_EQ(log.find("/GameName/commit"), std::string::npos) << log;
        } else {
            // The start-up writes the normalised record and uploads it.
            EXPECT_NE(ReadAll(player.folder / "GameData.dat"), player.before[0]);
            // The pass without a hold shows that this start-up does write and upload, which makes
            // the held pass a real comparison.
            EXPECT_NE(log.find("/GameName/commit 200"), std::string::npos) << log;
        }
    }
}
