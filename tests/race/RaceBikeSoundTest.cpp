// The engine sound: one gear sound per change, and silence once the race is over.

#include "race/bike/bike_sound.h"
#include "race/bike/pro_bike5.h"
#include "race/control/controlHub.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clip of one steady level, so the mix tells how many copies play at once.
std::shared_ptr<const AudioClip> Level(const char* name, float level, float seconds)
{
    // The clip is mono at 44100 samples a second, so 2 seconds become 88200 equal samples.
    return std::make_shared<const AudioClip>(name, std::vector<float>(static_cast<std::size_t>(44100 * seconds), level), 1, 44100);
}

// A bike assembled from bare parts on the base scene. Each test writes the controller's or a
// wheel's values by hand and runs a frame, after which the sound component must have reacted to
// them.
class BikeSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Open(SceneCatalog::kBaseScene);
        hub = GameObject::Create("gameScenario")->AddComponent<controlHub>();
        GameObject* you = GameObject::Create("YOU");
        you->AddComponent<AudioSource>()->playOnAwake = false;
        // The controller's values are set by hand; it does not run.
        bike = you->AddComponent<pro_bike5>();
        bike->SetEnabled(false);
        bike->coll_frontWheel = GameObject::Create("coll_front_wheel", you->transform())->AddComponent<WheelCollider>();
        bike->coll_rearWheel = GameObject::Create("coll_rear_wheel", you->transform())->AddComponent<WheelCollider>();
        // The skid test brakes with a torque of 1795 against this 1800, so a wheel braked almost
        // to full power already counts as locked.
        bike->frontBrakePower = 1800.0f;
        sound = you->AddComponent<bike_sound>();
        // The two levels differ, so the mixed value tells which clip is heard: 0.125 is one gear
        // sound, 0.25 is two of them.
        sound->gearingSound = Level("gear", 0.125f, 2.0f);
        sound->skid = Level("skid", 0.5f, 2.0f);
        game.RunFrames(1);
    }

    // The level the game's sound has now, mixing one frame.
    float Heard()
    {
        // One sample is enough, because the clips hold the same level from start to end.
        float out[1] = {0.0f};
        game.engine().GetSubsystem<AudioMixer>()->Mix(out, 1, 1, 44100);
        return out[0];
    }

    GameHarness game;
    controlHub* hub = nullptr;
    pro_bike5* bike = nullptr;
    bike_sound* sound = nullptr;
};

} // namespace

TEST_F(BikeSound, EveryGearChangePlaysTheGearSoundOnce)
{
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    bike->CurrentGear = 1;
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Heard(), 0.125f);
    game.RunFrames(5);
    EXPECT_FLOAT_EQ(Heard(), 0.125f) << "no second sound while the gear stays";
    bike->CurrentGear = 2;
    game.RunFrames(1);
    // The first gear sound lasts 2 seconds and is still playing, so the second adds to it: 0.125 +
    // 0.125 = 0.25.
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
    EXPECT_EQ(sound->lastGear, 2);
}

TEST_F(BikeSound, RevsBlendIdleIntoHighRpm)
{
    bike->MaxEngineRPM = 9000.0f;
    // 6750 of 9000 rpm is a share of 0.75. The idle source gets pitch 1 + 0.75 and volume 1 -
    // 0.75, while the high source takes 0.75 for both.
    bike->EngineRPM = 6750.0f;
    game.RunFrames(1);
    const AudioSource* engine = sound->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(engine->pitch(), 1.75f);
    EXPECT_FLOAT_EQ(engine->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->highRPMAudio->pitch(), 0.75f);
    EXPECT_FLOAT_EQ(sound->highRPMAudio->volume(), 0.75f);
}

TEST_F(BikeSound, LockedFrontWheelSkidsAboveWalkingPace)
{
    bike->bikeSpeed = 40.0f;
    bike->coll_frontWheel->brakeTorque = 1795.0f;
    game.RunFrames(1);
    EXPECT_TRUE(sound->isSkidingFront);
    EXPECT_TRUE(sound->skidSound->isPlaying());
    // The speed stays at 40, so releasing the brake alone has to end the skid.
    bike->coll_frontWheel->brakeTorque = 0.0f;
    game.RunFrames(1);
    EXPECT_FALSE(sound->isSkidingFront);
    EXPECT_FALSE(sound->skidSound->isPlaying());
}

TEST_F(BikeSound, AfterTheFinishEverythingStaysQuiet)
{
    bike->bikeSpeed = 40.0f;
    // Here the rear wheel skids through low sideways grip instead of a brake. The skid must be
    // heard before the finish, or the silence afterwards would prove nothing.
    bike->coll_rearWheel->sidewaysFriction.stiffness = 0.3f;
    game.RunFrames(1);
    ASSERT_TRUE(sound->skidSound->isPlaying());

    hub->LevlCmpltenginesoundof = true;
    game.RunFrames(1);
    EXPECT_FALSE(sound->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(sound->highRPMAudio->isPlaying());
    EXPECT_FALSE(sound->skidSound->isPlaying());

    // Nothing brings them back: not a gear change, a skid or a restart.
    bike->CurrentGear = 3;
    bike->coll_frontWheel->brakeTorque = 1800.0f;
    hub->restartBike = true;
    game.RunFrames(3);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    EXPECT_FALSE(sound->skidSound->isPlaying());
    EXPECT_FALSE(sound->GetComponent<AudioSource>()->isPlaying());
}

TEST(BikeSoundClips, StartClipRevsUpFromTheLoop)
{
    // The loop is 4410 samples, a tenth of a second, while the start clip asked for is 0.5 s or
    // 22050 samples. The clip therefore has to carry on well past the loop's own end.
    const AudioClip loop("loop", std::vector<float>(4410, 0.5f), 1, 44100);
    const auto start = bike_sound::MakeStartClip(loop, 0.5f);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->samples(), 22050);
    EXPECT_FLOAT_EQ(start->Sample(100, 0), 0.5f);
    EXPECT_NEAR(start->Sample(start->samples() - 1, 0), 0.0f, 1e-3f) << "it fades out";
}
