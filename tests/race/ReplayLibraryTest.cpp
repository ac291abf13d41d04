/*
 * Records a few seconds of a race, lays the recording out on disk as a last run, a finished best
 * run, a damaged file and a stranger, then checks which of them are listed, how their lines read,
 * which are refused, and that the chosen one plays to its end without diverging.
 */
#include "menu/replays/ReplayLibrary.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "tests/race/BikeFixture.h"

#include <fstream>

class ReplayShelf : public BikeFixture {};

TEST_F(ReplayShelf, ListsTheLastRunThenTheBestRunsAndPlaysTheOneChosen)
{
    EXPECT_TRUE(ReplayLibrary::KeptRuns().empty());
    OpenRace(1, true);
    game.RunFrames(5 * 60);
    ReplayFile run = ReplayRecorder::current->Recording();
    const std::filesystem::path folder = ReplayRecorder::LastRunPath().parent_path();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(run.Save(ReplayRecorder::LastRunPath()));
    // Changed after the last run was saved, so that one stays unfinished while this copy becomes a
    // best run. The clock shown is 4.5 - 1.5 = 3 seconds, hence 0:03.00.
    run.finished = true;
    run.startSeconds = 1.5f;
    run.finishSeconds = 4.5f;
    run.position = 2;
    ASSERT_TRUE(run.Save(ReplayRecorder::BestRunPath("Level01")));
    {
        std::ofstream damaged(ReplayRecorder::BestRunPath("Level02"), std::ios::binary);
        damaged << "TRPL";
    }
    std::ofstream(folder / "notes.txt") << "not a run";

    const std::vector<ReplayLibrary::Entry> runs = ReplayLibrary::KeptRuns();
    ASSERT_EQ(runs.size(), 2u);  // the damaged file and the stranger are left out
    // The level as the menu names it, the race clock, the place, the bike by its garage name.
    EXPECT_EQ(runs[0].Line().rfind("LAST RUN   LEVEL 1   0:0", 0), 0u) << runs[0].Line();
    EXPECT_NE(runs[0].Line().find("not finished   BIKE 2   "), std::string::npos) << runs[0].Line();
    // The bike number counts from zero: bike 1 takes the second name, STREET, and reads BIKE 2
    // when no names are given.
    EXPECT_EQ(runs[1].Line({"SCOUT", "STREET"}), "BEST   LEVEL 1   0:03.00   2nd   STREET   " + runs[1].date);
    EXPECT_EQ(runs[1].date.size(), 10u);

    std::string error;
    EXPECT_FALSE(ReplayLibrary::Watch(ReplayRecorder::BestRunPath("Level02"), error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    EXPECT_FALSE(ReplayPlayer::pending());
    // A kept run edited to open another scene is refused from the page as from the command line.
    ReplayFile edited = run;
    // The scene number stays as recorded, so the name no longer agrees with it.
    edited.sceneName = "BootScene";
    ASSERT_TRUE(edited.Save(folder / "best-Edited.trpl"));
    EXPECT_FALSE(ReplayLibrary::Watch(folder / "best-Edited.trpl", error));
    EXPECT_EQ(error, "its scene name 'BootScene' is not the name of race scene 3 ('Level01')");
    EXPECT_FALSE(ReplayPlayer::pending());
    // A refused run must leave nothing behind: no replay waiting to start and no hold on the
    // player's files.
    EXPECT_FALSE(game.engine().playerFilesHeld());

    ASSERT_TRUE(ReplayLibrary::Watch(runs[1].file, error)) << error;
    ASSERT_TRUE(game.RunUntil([] { return ReplayPlayer::current != nullptr; }, 60));
    // 360 frames are allowed for a recording of about 300.
    ASSERT_TRUE(game.RunUntil([] { return ReplayPlayer::current->done(); }, 6 * 60));
    EXPECT_FALSE(ReplayPlayer::current->diverged()) << ReplayPlayer::current->divergence();
}
