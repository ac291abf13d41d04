/*
 * Takes the bike through a fall and back: contact with a wall starts the fall, the revive pop-up
 * is offered, and a respawn request puts the bike on its feet again in its next physics step. The
 * flag onetimeRespawn ties these together: it is set by the fall, makes further contacts do
 * nothing and is cleared by the respawn. Most contacts are made by calling the trigger handler
 * with the scene's own wall, so a test needs no ride to get there. Listeners count the hurt and
 * respawn events.
 */
#include "platform/core/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/race/BikeFixture.h"

#include <string>

namespace {

class BikeFall : public BikeFixture {
protected:
    void SetUp() override
    {
        OpenRace();
        // The race manager's copy of the revive pop-up, as the control record holds it.
        popup = GameObject::Create("WatchVideoPopUp(Clone)");
        // Hidden from the start, so an active pop-up later can only come from a fall.
        popup->SetActive(false);
        hub->watchVideoPopUp = popup;
        wall = GameObject::Find("Wall_Left")->GetComponent<Collider>();
        hurt = controlHub::HurtClipEvent.AddListener([this] { ++hurts; });
        respawned = controlHub::RespawnEvent.AddListener([this] { ++respawns; });
        game.RunFrames(30);
    }
    void TearDown() override
    {
        // The events outlive the test object while the listeners hold its address; left in place,
        // they would write into a destroyed object during a later test.
        controlHub::HurtClipEvent.RemoveListener(hurt);
        controlHub::RespawnEvent.RemoveListener(respawned);
        // An override replaces the fixture's own TearDown, which clears the autopilot request, so
        // it has to be called here.
        BikeFixture::TearDown();
    }

    GameObject* popup = nullptr;
    Collider* wall = nullptr;
    Event<>::Token hurt = 0;
    Event<>::Token respawned = 0;
    int hurts = 0;
    int respawns = 0;
};

TEST_F(BikeFall, RidingIntoTheWallFallsOnceAndOffersTheRevive)
{
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    input.Tilt(-1.0f);  // hard left, into the left wall
    buttons->ForwardPress();
    // Ten seconds at most to reach the wall; the wait ends on the frame in which the fall is first
    // seen.
    ASSERT_TRUE(game.RunUntil([&] { return bike5->onetimeRespawn; }, 10 * 60));
    game.RunFrames(60);  // sliding along the wall touches it again and again
    EXPECT_EQ(hurts, 1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(hub->ismobilecontrolsEnable);
    EXPECT_TRUE(hub->watchvedioRespornv);
    EXPECT_FALSE(hub->watchvedoResornCallback);
    EXPECT_FALSE(bike5->objRidAnim->activeSelf());
    EXPECT_TRUE(bike5->objfallAnim->activeSelf());
    // The fall object is detached from the bike, so it no longer moves along with it.
    EXPECT_EQ(bike5->objfallAnim->transform()->parent(), nullptr);
}

TEST_F(BikeFall, ASecondWallContactDuringAFallDoesNothing)
{
    hub->watchvedoResornCallback = true;
    bike5->OnTriggerEnter(*wall);
    ASSERT_TRUE(bike5->onetimeRespawn);
    // Both traces of the first fall are undone here, the pop-up hidden and the flag set again. A
    // second fall would show the pop-up and clear the flag, so the checks below would notice it
    // even without the hurt count.
    popup->SetActive(false);
    hub->watchvedoResornCallback = true;
    bike5->OnCollisionEnter(*wall);
    bike5->OnTriggerEnter(*wall);
    EXPECT_EQ(hurts, 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(hub->watchvedoResornCallback);
}

TEST_F(BikeFall, OnlyWallsMakeTheBikeFall)
{
    // The road is the collider the bike touches all the time; if it counted, riding itself would
    // be a fall.
    bike5->OnTriggerEnter(*GameObject::Find("Road")->GetComponent<Collider>());
    EXPECT_FALSE(bike5->onetimeRespawn);
    EXPECT_EQ(hurts, 0);
}

TEST_F(BikeFall, NoReviveOfferOnceTheLevelIsCompleted)
{
    // Completion suppresses the offer alone: the fall itself still happens.
    hub->isLevelCompleted = true;
    bike5->OnTriggerEnter(*wall);
    EXPECT_TRUE(bike5->onetimeRespawn);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(BikeFall, RespawnPutsTheBikeUprightAtTheMarkerFacingTheNextOne)
{
    bike5->OnTriggerEnter(*wall);
    body->SetRotation(Quaternion::Euler(0.0f, 80.0f, 70.0f));  // lying on its side
    body->SetVelocity({4.0f, 0.0f, 3.0f});
    GameObject* markers = GameObject::Find("RankingWayPoints");
    // Neighbouring markers in child order: the first gives the place, the second the direction to
    // face.
    Transform* here = markers->transform()->GetChild(20);
    Transform* next = markers->transform()->GetChild(21);
    hub->ResponingPositin = here->position();
    hub->responTolookAt = next;
    LogCapture::Clear();

    // Asked between two physics steps, the respawn waits for the bike's next step.
    you->SendMessage("AfterFallRespon");
    EXPECT_TRUE(bike5->respawnRequested());
    EXPECT_TRUE(bike5->onetimeRespawn);
    EXPECT_NE(body->position(), here->position());
    // Moving the body is left to the physics step, so until this call the bike is still fallen and
    // in its old place.
    bike5->FixedUpdate();  // the start of that step

    EXPECT_FALSE(bike5->respawnRequested());
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "respwan::::" + next->gameObject()->name));
    EXPECT_EQ(body->position(), here->position());
    Vector3 toNext = next->position() - here->position();
    // The height difference is dropped because the bike turns about the vertical only; with it, a
    // slope between the markers would make the expected direction point up or down.
    toNext.y = 0.0f;
    EXPECT_NEAR(Vector3::Dot(you->transform()->forward(), toNext.normalized()), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(you->transform()->up(), Vector3::up()), 1.0f, 1e-5f);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(bike5->onetimeRespawn);
    EXPECT_TRUE(hub->ismobilecontrolsEnable);
    EXPECT_FALSE(hub->watchvedioRespornv);
    EXPECT_TRUE(bike5->objRidAnim->activeSelf());
    EXPECT_FALSE(bike5->objfallAnim->activeSelf());
    EXPECT_EQ(bike5->objfallAnim->transform()->parent(), you->transform());
    EXPECT_EQ(respawns, 1);

    // It rides on from there: on its wheels a second later, and it can fall again.
    game.RunFrames(60);
    EXPECT_FALSE(bike5->isFrontWheelInAir);
    EXPECT_GT(Vector3::Dot(you->transform()->up(), Vector3::up()), 0.99f);
    // The first fall was counted before the respawn, so a second count shows that the bike can
    // fall again.
    bike5->OnTriggerEnter(*wall);
    EXPECT_EQ(hurts, 2);
}

// Every device the player has, held after the fall: none of them moves the riderless bike.
struct FallenInputCase {
    const char* name;
    KeyCode key;         // held on the keyboard or the pad, or None
    bool gasButton;      // the on-screen forward button
    float tilt;          // g
    float padThrottle;   // right trigger, 0..1
};

class BikeFallenInput : public BikeFall, public ::testing::WithParamInterface<FallenInputCase> {};

TEST_P(BikeFallenInput, NothingReachesTheBikeWhileFallen)
{
    const FallenInputCase c = GetParam();
    // The start has to come first: throttle is refused before it, and the gas cases would pass
    // without proving anything about the fall.
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    bike5->OnTriggerEnter(*wall);
    ASSERT_TRUE(bike5->onetimeRespawn);
    if (c.key != KeyCode::None)
        input.Hold(c.key);
    if (c.gasButton)
        buttons->ForwardPress();
    input.Tilt(c.tilt);
    input.state().padAxes[static_cast<std::size_t>(PadAxis::RightTrigger)] = c.padThrottle;
    // Two seconds with the input held, long enough for a ramped throttle to build up and move the
    // bike if it got through.
    game.RunFrames(120);
    EXPECT_LT(bike5->bikeSpeed, 1.0f);
    EXPECT_EQ(bike5->coll_rearWheel->motorTorque, 0.0f);
    EXPECT_EQ(bike5->coll_frontWheel->steerAngle, 0.0f);
}

// The last argument names each case after its first field, so these names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, BikeFallenInput,
    ::testing::Values(FallenInputCase{"KeyboardUp", KeyCode::UpArrow, false, 0.0f, 0.0f},
                      FallenInputCase{"KeyTwo", KeyCode::Alpha2, false, 0.0f, 0.0f},
                      FallenInputCase{"GasButtonAndTilt", KeyCode::None, true, 0.5f, 0.0f},
                      FallenInputCase{"PadTriggerAndReset", KeyCode::JoystickButton3, false, 0.0f, 1.0f},
                      FallenInputCase{"KeyboardSteer", KeyCode::RightArrow, false, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FallenInputCase>& p) { return std::string(p.param.name); });

} // namespace
