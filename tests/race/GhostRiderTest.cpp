#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/replay/GhostRider.h"
#include "race/replay/ReplayRecorder.h"
#include "tests/race/BikeFixture.h"

// A first career race ridden by the autopilot becomes the level's best run; the next race on the
// level rides against it.
class GhostRace : public BikeFixture {
protected:
    static constexpr int kEmptyScene = 41;

    // Rides the race and leaves it: its run is kept as the level's best.
    void RaceToTheFinish()
    {
        OpenRace(1, true);
        ASSERT_TRUE(game.RunUntil([&] { return hub->isLevelCompleted; }, 200 * 60));
        game.RunFrames(30);
        game.scenes().AddToBuild(kEmptyScene, "GhostRaceEmpty", [](Scene&) {});
        game.Open(kEmptyScene);
    }
    GhostRider* Ghost() const
    {
        GameObject* go = GameObject::Find("Ghost");
        return go ? go->GetComponent<GhostRider>() : nullptr;
    }
};

TEST_F(GhostRace, TheBestRunRidesAlongFromTheSameStartAndTheGapSaysWhoIsAhead)
{
    EXPECT_EQ(ReplayRecorder::BestRunPath("Level01").filename(), "best-Level01.trpl");
    RaceToTheFinish();  // on bike 1
    ASSERT_TRUE(std::filesystem::exists(ReplayRecorder::BestRunPath("Level01")));

    // The fastest bike gets ahead of the best run; the same bike as the best run's, waiting on
    // the grid for a few seconds after the lights, stays behind it.
    struct Case {
        int bike;
        float waitSeconds;
        bool playerAhead;
    };
    for (const Case c : {Case{9, 0.0f, true}, Case{1, 6.0f, false}}) {
        GameDataHandler::Instance->GameData->selectedbike = c.bike;
        Autopilot::requested = true;
        game.Open(SceneCatalog::kFirstCareerScene);
        GhostRider* ghost = Ghost();
        ASSERT_NE(ghost, nullptr);
        ASSERT_NE(ghost->txt_gap, nullptr);
        EXPECT_EQ(ghost->txt_gap->text, "");
        // The gap is part of the riding HUD: the race's pages and pop-ups are drawn over it.
        const GameObject* managerObject = GameObject::Find("GameManager");
        ASSERT_NE(managerObject, nullptr);
        const MyGamemanagermy* manager = managerObject->GetComponent<MyGamemanagermy>();
        ASSERT_NE(manager, nullptr);
        for (const GameObject* over : {manager->LevelFinishPage_G, manager->PausePopUp}) {
            ASSERT_NE(over, nullptr);
            ASSERT_EQ(over->transform()->parent(), ghost->txt_gap->transform()->parent()) << over->name;
            EXPECT_LT(ghost->txt_gap->transform()->GetSiblingIndex(), over->transform()->GetSiblingIndex()) << over->name;
        }
        // On the grid, before the lights: the ghost stands where the bike stands.
        game.RunFor(2.0);
        const Transform* bike = GameObject::Find("YOU")->transform();
        EXPECT_LT(Vector3::Distance(ghost->transform()->position(), bike->position()), 0.05f);
        EXPECT_FALSE(ghost->gapSeconds());
        if (c.waitSeconds > 0.0f) {
            GameObject* rider = GameObject::Find("Autopilot");
            ASSERT_NE(rider, nullptr);
            rider->SetActive(false);
            game.RunFor(c.waitSeconds);
            rider->SetActive(true);
        }
        game.RunFor(25.0);
        ASSERT_TRUE(ghost->gapSeconds());
        EXPECT_EQ(*ghost->gapSeconds() < 0.0f, c.playerAhead) << "bike " << c.bike << ": " << *ghost->gapSeconds();
        EXPECT_EQ(ghost->txt_gap->text.rfind(c.playerAhead ? "GHOST -" : "GHOST +", 0), 0u) << ghost->txt_gap->text;
        // The ghost touches nothing.
        EXPECT_TRUE(ghost->gameObject()->GetComponentsInChildren<Collider>(true).empty());
        EXPECT_EQ(ghost->GetComponent<Rigidbody>(), nullptr);
        game.Open(kEmptyScene);  // a race left unfinished does not replace the best run
    }
    // The best run got to 100 m a little after the start lights, and never to the moon.
    GameDataHandler::Instance->GameData->selectedbike = 1;
    game.Open(SceneCatalog::kFirstCareerScene);
    ASSERT_NE(Ghost(), nullptr);
    ASSERT_TRUE(Ghost()->SecondsToReach(100.0f));
    EXPECT_GT(*Ghost()->SecondsToReach(100.0f), 3.0f);
    EXPECT_FALSE(Ghost()->SecondsToReach(1.0e6f));

    // Switched off in the settings, the next race has none.
    GhostRider::SetEnabled(false);
    game.Open(SceneCatalog::kFirstCareerScene);
    EXPECT_EQ(Ghost(), nullptr);
    GhostRider::SetEnabled(true);
    game.Open(SceneCatalog::kFirstCareerScene);
    EXPECT_NE(Ghost(), nullptr);
}

// A held race (the pause, the revive offer) counts no time against the best run: the gap is the
// same after the hold as before it.
TEST_F(GhostRace, TheGapCountsNoTimeTheRaceWasHeld)
{
    RaceToTheFinish();
    GameDataHandler::Instance->GameData->selectedbike = 1;
    Autopilot::requested = true;
    game.Open(SceneCatalog::kFirstCareerScene);
    GhostRider* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    game.RunFor(15.0);
    ASSERT_TRUE(ghost->gapSeconds());
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    ASSERT_NE(manager, nullptr);
    const float before = *ghost->gapSeconds();
    manager->PauseBtnClick();
    game.RunFor(5.0);
    EXPECT_EQ(*ghost->gapSeconds(), before) << "paused";
    manager->ButtonClickInGame("resume");
    controlHub::Find()->ShowVideoWatchPopUp();
    game.RunFor(5.0);
    EXPECT_EQ(*ghost->gapSeconds(), before) << "the revive offer up";
}

TEST_F(GhostRace, NoGhostOutsideTheCareerOrFromADamagedFile)
{
    RaceToTheFinish();
    const std::filesystem::path best = ReplayRecorder::BestRunPath("Level01");
    std::filesystem::resize_file(best, std::filesystem::file_size(best) / 2);
    game.Open(SceneCatalog::kFirstCareerScene);
    EXPECT_EQ(Ghost(), nullptr);

    std::filesystem::create_directories(ReplayRecorder::BestRunPath("QuickRace").parent_path());
    std::filesystem::copy_file(ReplayRecorder::LastRunPath(), ReplayRecorder::BestRunPath("QuickRace"));
    game.Open(SceneCatalog::kQuickRaceScene);
    EXPECT_EQ(Ghost(), nullptr);
}
