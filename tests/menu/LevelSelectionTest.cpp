/*
 * Checks the career level list and the table behind it. The LevelList tests write a player record,
 * reopen the menu so that it is built from that record, then read the rows' locks, labels and
 * stars or click a row and look at which page is shown. SetRecord only changes the stored data, so
 * Reopen has to follow it before a row is read. The MenuLevelTable tests call the table directly,
 * with no scene, and cover its file loading and its difficulty marks.
 */
#include "game/RewardManager.h"
#include "platform/core/Debug.h"
#include "platform/ui/Text.h"
#include "scenes/menu/MenuLevelTable.h"
#include "tests/menu/MenuFixture.h"

#include <filesystem>
#include <fstream>

namespace {

class LevelList : public MenuFixture {
protected:
    // Counts by each star's own active flag, so it can be read straight after Reopen, without
    // opening the level page first.
    static int LitStars(int row)
    {
        int lit = 0;
        for (const GameObject* star : RewardManager::inst->winstars[static_cast<std::size_t>(row)].ActiveStars)
            lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
    // A row is locked while its lock object is active. Rows count from 0, and a negative one would
    // turn into a huge index in the cast.
    static bool Locked(int row) { return menu().locks_lvls[static_cast<std::size_t>(row)]->activeSelf(); }
    static std::string Label(int row) { return menu().sets.txt_playtxt[static_cast<std::size_t>(row)]->text; }
};

TEST_F(LevelList, RowsAndStarsFollowTheRecord)
{
    struct Case {
        int unlocked;
        std::vector<int> stars;
        std::vector<std::string> labels;  // of the first rows
        std::vector<int> lit;             // stars lit in the first rows
    };
    // The newest open level reads PLAY and the others show their number: with 4 unlocked, rows 0
    // to 2 read L1 to L3, row 3 reads PLAY and the locked row 4 reads L5.
    const Case cases[] = {
        {1, {}, {"PLAY", "L2"}, {0, 0}},
        {4, {3, 2, 1, 0}, {"L1", "L2", "L3", "PLAY", "L5"}, {3, 2, 1, 0, 0}},
        // After the last level is won: every row open, none reads PLAY.
        {16, std::vector<int>(15, 3), {"L1", "L14", "L15"}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SetRecord(0, c.unlocked, c.stars);
        Reopen();
        // 16 unlocked is one more than there are rows, so it is capped at 15 and no row is
        // expected to be locked.
        const int rows = std::min(c.unlocked, 15);
        for (int row = 0; row < 15; ++row)
            EXPECT_EQ(Locked(row), row >= rows) << c.unlocked << " row " << row;
        // The labels of this case belong to rows 0, 13 and 14. The loops below would compare "L14"
        // with row 1, so the case is checked here and skips them.
        if (c.unlocked == 16) {
            EXPECT_EQ(Label(0), "L1");
            EXPECT_EQ(Label(13), "L14");
            EXPECT_EQ(Label(14), "L15");
            for (int row = 0; row < 15; ++row)
                EXPECT_EQ(LitStars(row), 3);
            continue;
        }
        for (std::size_t row = 0; row < c.labels.size(); ++row)
            EXPECT_EQ(Label(static_cast<int>(row)), c.labels[row]) << c.unlocked << " row " << row;
        for (std::size_t row = 0; row < c.lit.size(); ++row)
            EXPECT_EQ(LitStars(static_cast<int>(row)), c.lit[row]) << c.unlocked << " row " << row;
    }
}

TEST_F(LevelList, ALockedRowOnlyRemembersTheLevel)
{
    SetRecord(0, 4, {});
    Reopen();
    ASSERT_TRUE(Click("RaceBtn"));
    ASSERT_TRUE(Click("Career"));
    // Four unlocked levels open rows 0 to 3, so the button named 5, the sixth row, is locked. Its
    // press still stores the level but leaves the list on screen.
    ASSERT_TRUE(Click("5"));
    EXPECT_EQ(DontDestoryV::currentLevel, 5);
    EXPECT_TRUE(Shown(menu().levelspage));
    EXPECT_FALSE(Shown(menu().mapPage));
}

TEST_F(LevelList, ChoosingARowShowsItsMapAndFigures)
{
    ASSERT_TRUE(Click("RaceBtn"));
    ASSERT_TRUE(Click("Career"));
    // No record is set here: SetUp leaves one level unlocked, which opens row 0.
    ASSERT_TRUE(Click("0"));
    EXPECT_EQ(DontDestoryV::currentLevel, 0);
    EXPECT_TRUE(Shown(menu().mapPage));
    EXPECT_TRUE(Shown(menu().BikeSeltStarBtn));
    Transform* maps = menu().mapsParent->transform();
    for (int n = 0; n < maps->childCount(); ++n)
        EXPECT_EQ(maps->GetChild(n)->gameObject()->activeSelf(), n == 0);
    // Level01.json: one lap, three computer riders and the player, 1500 / 900 / 525 coins.
    const RewardManager& rewards = *RewardManager::inst;
    EXPECT_EQ(rewards.txt_totalLaps->text, "1 LAP");
    EXPECT_EQ(rewards.txt_totalRacers->text, "4 RACERS");
    EXPECT_EQ(rewards.txt_lvlrewards[0]->text, "1500");
    EXPECT_EQ(rewards.txt_lvlrewards[1]->text, "900");
    EXPECT_EQ(rewards.txt_lvlrewards[2]->text, "525");
    EXPECT_EQ(rewards.txt_maxReward->text, "1500");
}

TEST_F(LevelList, RowsNotNamedByALevelNumberAreRefused)
{
    // "L3" is not a number and "15" is one past the last row, 14. Both must leave the level at the
    // 0 from SetUp.
    GameObject* row = GameObject::Create("L3");
    menu().SelectLvl(row);
    row->name = "15";
    menu().SelectLvl(row);
    EXPECT_EQ(DontDestoryV::currentLevel, 0);
    EXPECT_FALSE(Shown(menu().mapPage));
}

TEST(MenuLevelTable, FilesWinAndBrokenOnesFallBack)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tiltrider_menu_levels";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(TILTRIDER_SOURCE_DIR "/assets/levels/Level01.json", folder / "Level01.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "Level02.json") << "{ not json";
    // Drops earlier entries, which would otherwise be counted among the warnings below.
    LogCapture::Clear();
    const std::vector<MenuLevelTable::Level> levels = MenuLevelTable::Load(folder);
    ASSERT_EQ(levels.size(), 15u);
    EXPECT_TRUE(levels[0].fromFile);
    EXPECT_EQ(levels[0].racers, 4);
    EXPECT_EQ(levels[0].difficulty, 1) << "the first level is a learner track";
    EXPECT_FALSE(levels[1].fromFile);
    EXPECT_EQ(levels[1].difficulty, 0) << "no marks without a track";
    EXPECT_EQ(levels[1].laps, MenuLevelTable::Fallback(1).laps);
    EXPECT_EQ(levels[14].rewards, MenuLevelTable::Fallback(14).rewards);
    int warnings = 0;
    for (const LogEntry& e : LogCapture::Entries())
        warnings += e.level == LogLevel::Warning ? 1 : 0;
    // Level03 to Level15 are absent as well, but a missing file falls back without a warning.
    EXPECT_EQ(warnings, 1) << "only the broken file is reported";
    EXPECT_EQ(MenuLevelTable::FileName(14), "Level15.json");
    std::filesystem::remove_all(folder);
}

// The marks by the tightest corner and the road's width: wide and gentle is one mark, a hairpin
// five, a narrow road one more (never beyond five).
TEST(MenuLevelTable, DifficultyMarksFollowTheTightestCornerAndTheWidth)
{
    // A 35 m corner earns three marks on a 14 m road and four at 12 m. A 15 m corner has five at
    // 13 m already, so 11 m adds nothing.
    const struct {
        float radius;
        float width;
        int marks;
    } cases[] = {{80, 18, 1}, {80, 14, 2}, {50, 14, 2}, {35, 14, 3}, {35, 12, 4}, {25, 13, 4}, {15, 13, 5}, {15, 11, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuLevelTable::Difficulty(c.radius, c.width), c.marks) << c.radius << " m, " << c.width << " m wide";
}

} // namespace
