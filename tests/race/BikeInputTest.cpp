/*
 * Feeds keys, tilt and on-screen buttons to the race and checks the values that reach the control
 * record, from which the bike takes its throttle, brake, steering and weight shift. Buttons act
 * through static flags and the single keyboardControls instance, whose update turns them into
 * ramped values. The flag ismobilecontrolsEnable decides between tilt and keyboard steering.
 * Throttle also depends on startRace, so tests of it run the countdown first.
 */
#include "platform/core/Debug.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/race/BikeFixture.h"

namespace {

class BikeInput : public BikeFixture {
protected:
    void SetUp() override { OpenRace(); }
};

TEST_F(BikeInput, CountdownTurnsTheLightsGreenThenStartsTheRace)
{
    keyboardControls* k = keyboardControls::_inst;
    ASSERT_EQ(k->signalLIghts.size(), 3u);
    const auto green = [&](int light) {
        const Sprite& shown = k->signalLIghts[static_cast<std::size_t>(light)]->sprite;
        // Sprites are compared by texture name; the empty check keeps two unset sprites from
        // counting as green.
        return shown.texture.name == k->GreenImg.texture.name && !shown.texture.name.empty();
    };
    EXPECT_TRUE(green(2));
    EXPECT_FALSE(green(1));
    // The routine steps after Update, so a light shows one frame after its step.
    game.RunFor(1.5 + 2 * EngineHarness::kFrameSeconds);
    EXPECT_TRUE(green(1));
    EXPECT_FALSE(green(0));
    EXPECT_FALSE(hub->startRace);
    game.RunFor(1.5);
    EXPECT_TRUE(green(0));
    EXPECT_TRUE(hub->startRace);
    EXPECT_TRUE(k->SignalLightParent->activeSelf());
    game.RunFor(1.0);
    EXPECT_FALSE(k->SignalLightParent->activeSelf());
    EXPECT_FALSE(k->txt_CountDownTimre->gameObject()->activeSelf());
    EXPECT_EQ(k->timeLeft, 1);
}

TEST_F(BikeInput, TouchThrottleDoesNothingBeforeTheStart)
{
    buttons->ForwardPress();
    game.RunFrames(60);
    EXPECT_EQ(hub->Vertical, 0.0f);
    EXPECT_EQ(keyboardControls::_inst->_vertical, 0.0f);
}

TEST_F(BikeInput, FullTouchThrottleReaches0_8896After80Frames)
{
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    buttons->ForwardPress();
    game.RunFrames(79);
    // The ramp needs 80 frames to reach 0.8, about 0.01 a frame, so one frame earlier it stands
    // near 0.79. The margin of half a step keeps float rounding from deciding the test.
    EXPECT_LT(keyboardControls::_inst->_vertical, 0.8f - 0.005f);
    game.RunFrames(1);
    EXPECT_NEAR(hub->Vertical, 0.8896f, 1e-5f);
    EXPECT_FLOAT_EQ(hub->VerticalMassShift, 1.0f);
    // Further frames add nothing: the ramp stops at 0.8, and 0.8 * 1.112 = 0.8896 is the touch
    // throttle's ceiling.
    game.RunFrames(20);
    EXPECT_NEAR(hub->Vertical, 0.8896f, 1e-5f);
}

// The keys, like the GAS button, give no throttle before the start lights (a jump start would ride
// into the riders waiting on the grid); braking works at once.
TEST_F(BikeInput, KeysThrottleNothingBeforeTheStartButBrakeAtOnce)
{
    hub->ismobilecontrolsEnable = false;
    input.Hold(KeyCode::UpArrow);
    input.Hold(KeyCode::Alpha2);
    game.RunFrames(60);
    ASSERT_FALSE(hub->startRace);
    EXPECT_EQ(hub->Vertical, 0.0f);
    input.Release(KeyCode::UpArrow);
    input.Release(KeyCode::Alpha2);
    input.Hold(KeyCode::DownArrow);
    game.RunFrames(60);
    EXPECT_FLOAT_EQ(hub->Vertical, -1.0f);
    input.Release(KeyCode::DownArrow);
    // Pressed before the start and held across it: the key must take effect once the race begins,
    // without a second press.
    input.Hold(KeyCode::UpArrow);
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    game.RunFrames(40);
    EXPECT_FLOAT_EQ(hub->Vertical, 1.0f / 1.112f);
}

TEST_F(BikeInput, KeyboardUpGivesOneOver1_112AndKeyTwoGivesExactlyOne)
{
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    input.Hold(KeyCode::UpArrow);
    game.RunFrames(40);  // the smoothed axis is at 1
    EXPECT_FLOAT_EQ(hub->Vertical, 1.0f / 1.112f);
    input.Release(KeyCode::UpArrow);
    input.Hold(KeyCode::DownArrow);
    game.RunFrames(60);
    EXPECT_FLOAT_EQ(hub->Vertical, -1.0f);  // a negative axis is taken raw

    input.Release(KeyCode::DownArrow);
    hub->ismobilecontrolsEnable = false;
    input.Hold(KeyCode::Alpha2);
    game.RunFrames(2);
    EXPECT_EQ(hub->Vertical, 1.0f);
}

TEST_F(BikeInput, BackButtonBrakesAtOnceWith2_224TimesTheFrontBrakePower)
{
    // The brake torque check below needs the front wheel on the ground, and the bike starts a
    // little unsettled.
    game.RunFrames(30);  // settled on its wheels
    buttons->BackWPress();
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(hub->Vertical, -2.224f);
    // The button jumps straight to -2 with no ramp; the factor 1.112 then makes it -2.224 in the
    // control record.
    EXPECT_FLOAT_EQ(keyboardControls::_inst->_vertical, -2.0f);
    // The torque is set in a physics step, which has to run after the frame that changed Vertical.
    game.RunFrames(2);
    ASSERT_FALSE(bike5->isFrontWheelInAir);
    EXPECT_FLOAT_EQ(bike5->coll_frontWheel->brakeTorque, 2.224f * bike5->frontBrakePower);
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    // Bike 1 is the one OpenRace rides by default.
    const BikeModel& model = catalogue.Get(1);
    EXPECT_FLOAT_EQ(bike5->frontBrakePower, 30.0f * model.frontBrakePower);
}

TEST_F(BikeInput, ForwardIsRefusedWhileBackIsHeld)
{
    buttons->BackWPress();
    LogCapture::Clear();
    buttons->ForwardPress();
    EXPECT_FALSE(keyboardControls::isForwardmove);
    // A refused press logs the same text as a press without the inputs, so the message alone does
    // not tell the two apart.
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "Script not found"));
    buttons->BackWRelease();
    buttons->ForwardPress();
    EXPECT_TRUE(keyboardControls::isForwardmove);
}

TEST_F(BikeInput, ButtonsWithoutTheInputsOnlyLog)
{
    Component::Destroy(keyboardControls::_inst);
    // Destruction is deferred, so a frame has to pass before the instance pointer is cleared.
    game.RunFrames(1);
    ASSERT_EQ(keyboardControls::_inst, nullptr);
    LogCapture::Clear();
    buttons->ForwardPress();
    buttons->BackWPress();
    EXPECT_EQ(LogCapture::Count(LogLevel::Info, "Script not found"), 2);
    EXPECT_FALSE(keyboardControls::isForwardmove);
    EXPECT_FALSE(keyboardControls::isbreak);
}

TEST_F(BikeInput, RearBrakeButtonShiftsTheWeightBackAndReleasingBothCentresIt)
{
    buttons->BreakPressDown();
    // The shift to -1 is ramped over these frames, while the return to 0 after the release takes a
    // single frame.
    game.RunFrames(15);
    EXPECT_TRUE(hub->rearBrakeOn);
    EXPECT_FLOAT_EQ(hub->VerticalMassShift, -1.0f);
    buttons->BreakPressUP();
    game.RunFrames(1);
    EXPECT_FALSE(hub->rearBrakeOn);
    EXPECT_EQ(hub->VerticalMassShift, 0.0f);
}

TEST_F(BikeInput, TiltSteersEveryPhysicsStepInTouchModeAndTheKeyboardOtherwise)
{
    input.Tilt(0.5f);
    game.RunFrames(3);
    // Tilt is multiplied by three: 0.5 * 3 = 1.5. It stays at 0.5 below, so the later value of 1
    // shows that it is ignored once touch mode is off.
    EXPECT_FLOAT_EQ(hub->Horizontal, 1.5f);
    hub->ismobilecontrolsEnable = false;
    input.Hold(KeyCode::RightArrow);
    game.RunFrames(30);
    EXPECT_FLOAT_EQ(hub->Horizontal, 1.0f);
}

TEST_F(BikeInput, KeysOfBothModes)
{
    input.Hold(KeyCode::E);
    game.RunFrames(12);
    EXPECT_FLOAT_EQ(hub->HorizontalMassShift, 1.0f);
    input.Release(KeyCode::E);
    game.RunFrames(3);
    EXPECT_FLOAT_EQ(hub->HorizontalMassShift, 1.0f);  // no return to 0
    input.Hold(KeyCode::Z);
    game.RunFrames(1);
    EXPECT_TRUE(hub->ESPMode);
    // Z is still held here; a toggle on each frame would have flipped the mode five more times.
    game.RunFrames(5);
    EXPECT_TRUE(hub->ESPMode);  // toggled on the press only
    // The button asks for the restart and the right shift key makes it a full one.
    buttons->RestartBykeDonw();
    input.Hold(KeyCode::RightShift);
    game.RunFrames(1);
    EXPECT_TRUE(hub->restartBike);
    EXPECT_TRUE(hub->fullRestartBike);
}

TEST_F(BikeInput, SpeedTextsShowTheSpeedInDefaultFloatForm)
{
    // The race's HUD shows its own rounded readout; the input's speed texts are given here.
    keyboardControls* inputs = keyboardControls::_inst;
    inputs->txt_Speedval = DefaultControls::CreateText("txt_Speedval", nullptr, "", {200, 60});
    inputs->txt_SpeedShadow = DefaultControls::CreateText("txt_SpeedShadow", nullptr, "", {200, 60});
    hub->speedval = 12.3f;
    // Update is called directly instead of running a frame, because a physics step of the bike
    // would overwrite the speed of 12.3 set above.
    keyboardControls::_inst->Update();
    EXPECT_EQ(keyboardControls::_inst->txt_Speedval->text, "12.3");
    EXPECT_EQ(keyboardControls::_inst->txt_SpeedShadow->text, "12.3");
}

} // namespace
