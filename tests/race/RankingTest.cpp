// The standings: order by segment and distance, ties, the player's place text.

#include "race/progress/RankManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class Ranking : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Open(SceneCatalog::kBaseScene);
        GameObject* go = GameObject::Create("RankManager");
        ranks = go->AddComponent<RankManager>();
        // Six rows match the total of six below. A test that reports fewer racers leaves the later
        // rows without one.
        for (int i = 0; i < 6; ++i)
            ranks->txtRanks.push_back(DefaultControls::CreateText("Rank" + std::to_string(i), nullptr, "", {100, 30}));
        ranks->txtplayerRank = DefaultControls::CreateText("PlayerRank", nullptr, "", {100, 30});
        ranks->totalplayerCount = 6;
        // The texts and the total are in place before the first frame, so whatever the component
        // does in that frame already finds them.
        game.RunFrames(1);
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const Player* p : ranks->standings())
            names.push_back(p->name);
        return names;
    }

    GameHarness game;
    RankManager* ranks = nullptr;
};

} // namespace

TEST_F(Ranking, NearerTheSegmentEndIsAheadOnTheSameSegment)
{
    // The last number is the distance still to go on the segment, so 2.5 beats 6.0 although A
    // reported first.
    ranks->SetRank({"A", 4, 6.0f});
    ranks->SetRank({"B", 4, 2.5f});
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(ranks->txtRanks[0]->text, "B");
    EXPECT_EQ(ranks->txtRanks[1]->text, "A");
}

TEST_F(Ranking, LaterSegmentIsAheadWhateverItsDistance)
{
    // B has far more left to ride, 11.0 against 0.5, but segment 5 outranks segment 4 before
    // distance is compared.
    ranks->SetRank({"A", 4, 0.5f});
    ranks->SetRank({"B", 5, 11.0f});
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(Ranking, FullTieKeepsTheFirstReporterAhead)
{
    ranks->SetRank({"A", 3, 4.0f});
    ranks->SetRank({"B", 3, 4.0f});
    // Later reports replace the records in their first slots.
    ranks->SetRank({"B", 3, 4.0f});
    // B reports first in this second round. If a report moved its record, B would lead; if it were
    // appended, there would be four records instead of two.
    ranks->SetRank({"A", 3, 4.0f});
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ranks->players.size(), 2u);
}

TEST_F(Ranking, PlayerTextReadsPlaceOverRacers)
{
    ranks->SetRank({"R1", 9, 1.0f});
    ranks->SetRank({"R2", 8, 1.0f});
    ranks->SetRank({"YOU", 8, 3.0f});
    ranks->SetRank({"R3", 8, 5.0f});
    ranks->SetRank({"R4", 2, 0.0f});
    ranks->SetRank({"R5", 1, 0.0f});
    // R1 leads on segment 9. On segment 8 the distances 1.0, 3.0 and 5.0 put R2, YOU and R3 in
    // that order, so YOU is third of the total of six.
    EXPECT_EQ(ranks->txtplayerRank->text, "3/6");
    EXPECT_EQ(RankManager::playerFinalRank, 3);
    EXPECT_EQ(ranks->txtRanks[5]->text, "R5");
}

TEST_F(Ranking, RecordPrintsIndexAndName)
{
    // The distance, 3.0 here, is left out of the text.
    EXPECT_EQ((Player{"YOU", 12, 3.0f}.ToString()), "12__YOU");
}
