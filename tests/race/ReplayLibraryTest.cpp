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
    EXPECT_EQ(runs[0].Line().rfind("LAST RUN   Level01   0:0", 0), 0u) << runs[0].Line();
    EXPECT_NE(runs[0].Line().find("not finished"), std::string::npos);
    EXPECT_EQ(runs[1].Line(), "BEST   Level01   0:03.00   2nd");

    std::string error;
    EXPECT_FALSE(ReplayLibrary::Watch(ReplayRecorder::BestRunPath("Level02"), error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    EXPECT_FALSE(ReplayPlayer::pending());

    ASSERT_TRUE(ReplayLibrary::Watch(runs[1].file, error)) << error;
    ASSERT_TRUE(game.RunUntil([] { return ReplayPlayer::current != nullptr; }, 60));
    ASSERT_TRUE(game.RunUntil([] { return ReplayPlayer::current->done(); }, 6 * 60));
    EXPECT_FALSE(ReplayPlayer::current->diverged()) << ReplayPlayer::current->divergence();
}
