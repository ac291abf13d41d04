// The small components along the track: the checkpoint chain of the riders' route, the one-shot
// lap triggers, the follow marker, and the computer riders' pace.

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehiclekit/WaypointCircuit.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/TopPointerFollow.h"
#include "race/progress/WrongWayPointIndexIncrease.h"
#include "race/riders/AiRider.h"
#include "race/riders/playerPositonCheker.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TrackTriggers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both numbers are static and outlive a test, so they start from zero here. A count left
        // by an earlier test would spoil the 4 expected after four passages.
        playerPositonCheker::nextWaypointPosition = 0;
        MyGamemanagermy::playerPositinupdater = 0;
        game.Open(SceneCatalog::kBaseScene);
        player = GameObject::Create("YOU");
        player->tag = "myplayer";
        playerBox = player->AddComponent<BoxCollider>();
    }
    void TearDown() override { playerPositonCheker::nextWaypointPosition = 0; }

    GameHarness game;
    GameObject* player = nullptr;
    BoxCollider* playerBox = nullptr;
};

} // namespace

TEST_F(TrackTriggers, CheckpointsPassTheBoxOnAlongTheRouteAndWrap)
{
    GameObject* route = GameObject::Create("AiRoute");
    std::vector<BoxCollider*> boxes;
    std::vector<playerPositonCheker*> checks;
    for (int i = 0; i < 4; ++i) {
        GameObject* point = GameObject::Create("P", route->transform());
        boxes.push_back(point->AddComponent<BoxCollider>());
        // The chain starts with the first box alone open. Each later one has to be enabled by the
        // passage before it.
        boxes.back()->SetEnabled(i == 0);
        checks.push_back(point->AddComponent<playerPositonCheker>());
    }
    route->AddComponent<WaypointCircuit>();
    game.RunFrames(1);

    const int order[] = {0, 1, 2, 3, 1};  // the fourth passage wraps round to point 1
    for (int step = 0; step < 4; ++step) {
        const int at = order[step];
        checks[static_cast<std::size_t>(at)]->OnTriggerEnter(*playerBox);
        const int next = order[step + 1];
        EXPECT_EQ(playerPositonCheker::nextWaypointPosition, next) << step;
        // No point follows itself in this order, so at != next holds at each step and the box just
        // passed must be closed.
        EXPECT_FALSE(boxes[static_cast<std::size_t>(at)]->enabled() && at != next);
        EXPECT_TRUE(boxes[static_cast<std::size_t>(next)]->enabled());
    }
    EXPECT_EQ(MyGamemanagermy::playerPositinupdater, 4);
}

TEST_F(TrackTriggers, LapTriggerWithoutTheProbeOnlyLogs)
{
    GameObject* trigger = GameObject::Create("Trigger");
    WrongWayPointIndexIncrease* lap = trigger->AddComponent<WrongWayPointIndexIncrease>();
    game.RunFrames(1);
    // No probe is created in this test. The entry must not use the trigger up, so its object has
    // to stay active.
    lap->OnTriggerEnter(*playerBox);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "AngleFinding script is null"));
    EXPECT_TRUE(trigger->activeSelf());
}

TEST_F(TrackTriggers, FollowMarkerGlidesOverTheGround)
{
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition({0.0f, 30.0f, 0.0f});
    marker->AddComponent<TopPointerFollow>()->myFocus = player;
    player->transform()->SetPosition({10.0f, 0.0f, -10.0f});
    // Three seconds let the glide settle within a centimetre in x and z. Height is not followed:
    // the marker keeps its 30 although the player is at 0.
    game.RunFor(3.0);
    const Vector3 at = marker->transform()->position();
    EXPECT_NEAR(at.x, 10.0f, 0.01f);
    EXPECT_NEAR(at.z, -10.0f, 0.01f);
    EXPECT_FLOAT_EQ(at.y, 30.0f);
}

TEST(AiRiderPace, FasterBehindThePlayerSlowerAhead)
{
    AiRider pace;
    pace.catchUp = 0.1f;
    pace.fullGapMetres = 150.0f;
    // The expected pace is 1 + catchUp * gap / fullGapMetres, with the gap held within 150 m
    // either way. 75 m behind gives 1 + 0.1 * 0.5 = 1.05, 600 m behind stops at 1.1, and a
    // negative gap, ahead of the player, stops at 0.9.
    EXPECT_FLOAT_EQ(pace.PaceFor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(pace.PaceFor(75.0f), 1.05f);
    EXPECT_FLOAT_EQ(pace.PaceFor(600.0f), 1.1f);
    EXPECT_FLOAT_EQ(pace.PaceFor(-600.0f), 0.9f);
}

TEST(AiRiderPace, SwingsAboutItsPaceOnItsOwnBeat)
{
    AiRider pace;
    pace.paceSwing = 0.06f;
    pace.swingSeconds = 40.0f;
    pace.swingPhase = 0.0f;
    // The values fit a sine with a period of 40 s: a quarter through, at 10 s, is the peak 1 +
    // 0.06, three quarters through, at 30 s, the trough 1 - 0.06, and at 40 s it is back at 1.
    EXPECT_FLOAT_EQ(pace.SwingAt(0.0f), 1.0f);
    EXPECT_NEAR(pace.SwingAt(10.0f), 1.06f, 1e-5f);
    EXPECT_NEAR(pace.SwingAt(30.0f), 0.94f, 1e-5f);
    EXPECT_NEAR(pace.SwingAt(40.0f), 1.0f, 1e-5f);
    AiRider other;
    other.paceSwing = 0.06f;
    other.swingSeconds = 40.0f;
    other.swingPhase = 2.4f;
    // The two riders differ in phase alone, so a gap at the same moment has to come from it.
    EXPECT_GT(std::abs(other.SwingAt(10.0f) - pace.SwingAt(10.0f)), 0.05f) << "riders swing out of step";
}
