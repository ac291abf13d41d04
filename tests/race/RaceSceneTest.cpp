// A real race scene (the first career level) with the race logic attached: its racers, HUD and
// pages, the start gate of the computer riders, the pause pop-up and a finish.

#include "data/GameDataHandler.h"
#include "menu/DontDestoryV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "race/Autopilot.h"
#include "race/MyGamemanagermy.h"
#include "race/RaceResults.h"
#include "race/RankManager.h"
#include "race/TrackPointmy.h"
#include "race/WaypointsManager.h"
#include "race/controlHub.h"
#include "platform/core/Scene.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RaceScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        DontDestoryV::currentLevel = 0;
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        GameData& r = *GameDataHandler::Instance->GameData;
        r.myGameCoins = 40;
        r.totLvlsPlayed = 1;
        game.scenes().LoadScene(SceneCatalog::kFirstCareerScene);
        ASSERT_TRUE(game.RunUntilScene("Level01"));
        game.RunFrames(2);
        manager = MyGamemanagermy::_inst;
        ASSERT_NE(manager, nullptr);
        hub = controlHub::Find();
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    GameHarness game;
    InputDriver input{game};
    MyGamemanagermy* manager = nullptr;
    controlHub* hub = nullptr;
};

} // namespace

TEST_F(RaceScene, HoldsTheLevelsRacersAndTheirStandings)
{
    ASSERT_EQ(manager->TotalAiplayers.size(), 3u);
    EXPECT_EQ(manager->TotalAiplayers[0]->name, "Rico");
    ASSERT_NE(RankManager::instance, nullptr);
    EXPECT_EQ(RankManager::instance->totalplayerCount, 4);
    EXPECT_EQ(RankManager::instance->txtRanks.size(), 4u);
    EXPECT_EQ(manager->txt_totalcoins->text, "40");
    // The HUD counts the lap being ridden: the first from the start.
    EXPECT_EQ(manager->txt_LapCounttxt->text, "1/1");
    EXPECT_FALSE(manager->isQuickrace || manager->isfreeRide);
    // The centre line runs one lap past the finish; its markers two beyond it.
    const int waypoints = static_cast<int>(WaypointsManager::instance->waypoints.size());
    EXPECT_EQ(GameObject::Find("RankingWayPoints")->transform()->childCount(), waypoints + 2);
}

TEST_F(RaceScene, ComputerRidersWaitForTheCountdown)
{
    GameObject* rider = manager->TotalAiplayers[0];
    const Vector3 grid = rider->transform()->position();
    ASSERT_TRUE(game.RunUntil([&] { return hub->startRace; }, 6 * 60));
    EXPECT_LT(Vector3::Distance(grid, rider->transform()->position()), 0.3f);
    game.RunFor(3.0);
    EXPECT_GT(Vector3::Distance(grid, rider->transform()->position()), 15.0f);
    EXPECT_TRUE(rider->activeSelf());
}

TEST_F(RaceScene, PauseButtonAndResume)
{
    ASSERT_TRUE(input.Click("Btn_Pause"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(manager->PausePopUp->activeSelf());
    ASSERT_TRUE(input.Click("resume"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager->PausePopUp->activeSelf());
}

TEST_F(RaceScene, FinishOpensThePageWithTheResult)
{
    GameObject* you = GameObject::Find("YOU");
    TrackPointmy* tracker = you->GetComponent<TrackPointmy>();
    // The finish opens on the last half lap; the test opens it at once.
    GameObject* finish = nullptr;
    for (GameObject* root : game.scenes().activeScene().GetRootGameObjects())
        if (root->CompareTag("FinishLine"))
            finish = root;
    ASSERT_NE(finish, nullptr);
    finish->SetActive(true);
    tracker->OnTriggerEnter(*finish->GetComponent<Collider>());
    game.RunFor(1.1);
    ASSERT_TRUE(manager->LevelFinishPage_G->activeSelf());
    const RaceResults r = RaceResults::Summary();
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.over);
    EXPECT_EQ(r.racers, 4);
    EXPECT_EQ(r.coinsTotal, 40 + r.coinsWon);
    EXPECT_EQ(manager->txt_LapCounttxt->text, "1/1");
    // The buttons make their entry; then "next" leads to the level list.
    game.RunFor(3.7);
    ASSERT_TRUE(input.Click("Btn_Next"));
    EXPECT_TRUE(game.RunUntilScene("MenuScene", 120));
}

TEST(CareerSceneOpenedDirectly, RacesForItsOwnLevel)
{
    GameHarness game;
    DontDestoryV::currentLevel = 0;
    const int lastLevel = 14;
    game.Open(SceneCatalog::kFirstCareerScene + lastLevel);
    ASSERT_TRUE(game.RunUntilScene("Level15"));
    game.RunFrames(2);
    EXPECT_EQ(DontDestoryV::currentLevel, lastLevel);
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->txt_LapCounttxt->text, "1/3") << "the last level's laps, not the first's";

    GameData& record = *GameDataHandler::Instance->GameData;
    record.totLvlsPlayed = lastLevel + 1;
    GameObject* finish = nullptr;
    for (GameObject* root : game.scenes().activeScene().GetRootGameObjects())
        if (root->CompareTag("FinishLine"))
            finish = root;
    ASSERT_NE(finish, nullptr);
    finish->SetActive(true);
    GameObject* you = GameObject::Find("YOU");
    ASSERT_NE(you, nullptr);
    Collider* line = finish->GetComponent<Collider>();
    ASSERT_NE(line, nullptr);
    you->GetComponent<TrackPointmy>()->OnTriggerEnter(*line);
    game.RunFor(1.1);
    const RaceResults r = RaceResults::Summary();
    ASSERT_TRUE(r.finished);
    ASSERT_GE(r.position, 1);
    ASSERT_LE(r.position, 3) << "the start line is a podium place";
    const int lastLevelRewards[] = {20000, 12000, 7000};
    EXPECT_EQ(r.coinsWon, lastLevelRewards[r.position - 1]);
    EXPECT_EQ((*record.winstarsInLvl)[lastLevel], 4 - r.position);
    EXPECT_EQ((*record.winstarsInLvl)[0], 0);
    EXPECT_EQ(record.totLvlsPlayed, lastLevel + 2) << "winning the newest level unlocks the next";
    DontDestoryV::currentLevel = 0;
}

// At racing speed (the widest view) the player's bike and rider fill about a fifth of the
// screen's height, in its lower middle, on a straight and in the corners that follow.
TEST_F(RaceScene, TheChaseCameraShowsTheBikeInTheLowerMiddleAtSpeed)
{
    Autopilot::requested = true;
    game.scenes().LoadScene(SceneCatalog::kFirstCareerScene);
    ASSERT_TRUE(game.RunUntilScene("Level01"));
    game.RunFrames(2);
    Autopilot::requested = false;
    hub = controlHub::Find();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const GameObject* you = GameObject::Find("YOU");
    ASSERT_NE(you, nullptr);
    game.RunFor(10.0);

    float tallest = 0.0f;
    float shortest = 1.0f;
    for (int sample = 0; sample < 20; ++sample) {
        game.RunFor(0.5);
        ASSERT_GT(hub->speedval, 50.0f) << "the autopilot rides at racing speed";
        // The screen rectangle of every visible part of the bike and rider.
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
        for (const MeshRenderer* part : you->GetComponentsInChildren<MeshRenderer>()) {
            const Transform* t = part->transform();
            const MeshFilter* filter = part->GetComponent<MeshFilter>();
            if (!part->enabled() || !part->gameObject()->activeInHierarchy() || !filter || !filter->mesh)
                continue;
            for (const Vector3& local : filter->mesh->vertices) {
                const Vector3 screen = camera->WorldToScreenPoint(t->TransformPoint(local));
                ASSERT_GT(screen.z, 0.0f) << "the bike is in front of the camera";
                low = std::min(low, screen.y);
                high = std::max(high, screen.y);
                left = std::min(left, screen.x);
                right = std::max(right, screen.x);
            }
        }
        const float h = static_cast<float>(camera->pixelHeight());
        const float w = static_cast<float>(camera->pixelWidth());
        const float share = (high - low) / h;
        tallest = std::max(tallest, share);
        shortest = std::min(shortest, share);
        const float middleFromTop = 1.0f - 0.5f * (low + high) / h;
        EXPECT_GT(middleFromTop, 0.5f) << "below the screen's middle";
        EXPECT_LT(middleFromTop, 0.8f) << "above the riding buttons";
        EXPECT_GT(0.5f * (left + right), 0.3f * w);
        EXPECT_LT(0.5f * (left + right), 0.7f * w);
    }
    EXPECT_GT(shortest, 0.15f);
    EXPECT_LT(tallest, 0.32f);
}
