/*
 * Plays generated clips through an AudioSource and checks both what it reports and the samples the
 * AudioMixer produces. Playback moves on in two ways: RunFrames lets game time pass with no device
 * attached, and the fixture's Mix pulls samples as a device would; some tests use both on the same
 * source. Clips and most mixes share one sample rate, so at pitch 1 an output frame uses up one
 * clip frame and the expected positions are plain divisions.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRateHz = 8000;
// Frames of 1/64 s: 125 clip frames at 8000 Hz, so clip ends land exactly on frame boundaries.
constexpr double kFrameSeconds = 1.0 / 64.0;

// A mono clip whose frame i holds i / 1000 (a ramp), or a constant level.
std::shared_ptr<const AudioClip> Ramp(int frames)
{
    // Each sample tells its own position, so the output shows which clip frame was read.
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<const AudioClip>("ramp", std::move(samples), 1, kRateHz);
}

std::shared_ptr<const AudioClip> Level(int frames, float level)
{
    return std::make_shared<const AudioClip>("level", std::vector<float>(static_cast<std::size_t>(frames), level), 1,
                                             kRateHz);
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest()
    {
        // The step is set before any frame runs, so all of the game time measured in these tests
        // comes in steps of 1/64 s.
        harness.clock().SetStep(kFrameSeconds);
        mixer = &harness.engine().AddSubsystem(std::make_unique<AudioMixer>(harness.engine().time()));
        harness.RunFrames(1);  // the first frame measures no time
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    std::vector<float> Mix(int frames, int channels = 1)
    {
        // 7 lies outside the range of mixed sound, so a sample that the mixer fails to write shows
        // up, even where silence is expected.
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 7.0f);
        mixer->Mix(out.data(), frames, channels, kRateHz);
        return out;
    }

    EngineHarness harness;
    AudioMixer* mixer = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotEndsAndIsPlayingTurnsFalse)
{
    source->PlayOneShot(Level(2000, 0.5f));  // 0.25 s
    EXPECT_TRUE(source->isPlaying());
    // 2000 clip frames at 125 per game frame last exactly 16 frames: still playing after 15,
    // finished after 16.
    harness.RunFrames(15);
    EXPECT_TRUE(source->isPlaying());
    harness.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeZeroSilencesTheMixButTimeGoesOn)
{
    source->SetClip(Level(800, 0.5f));
    source->Play();
    AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // The mono clip goes to both channels. 400 frames at 8000 Hz are 0.05 s, and the 100 mixed
    // later bring the position to 500 / 8000 = 0.0625 s.
    for (float sample : Mix(400, 2))
        ASSERT_EQ(sample, 0.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.05f);

    // The listener's volume is static, not part of a source, and has to be raised again before the
    // clip can be heard.
    AudioListener::SetVolume(1.0f);
    for (float sample : Mix(100, 2))
        ASSERT_FLOAT_EQ(sample, 0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.0625f);
}

TEST_F(AudioTest, PitchTwoPlaysTheClipInHalfTheTime)
{
    source->SetClip(Ramp(800));
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 output frame i reads clip frame 2i, so 800 clip frames last 400 output frames.
    // After 399 one is left, and the Mix(1) below uses it up.
    const std::vector<float> out = Mix(399);
    for (int i = 0; i < 399; ++i)
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(i)], static_cast<float>(2 * i) / 1000.0f) << "frame " << i;
    EXPECT_TRUE(source->isPlaying());
    Mix(1);
    EXPECT_FALSE(source->isPlaying());

    // The silent device keeps the same clock: 0.25 s of clip at pitch 2 ends after 8 frames.
    source->SetClip(Level(2000, 0.5f));
    // The pitch is still 2 from above, so a game frame takes 250 clip frames and 2000 of them last
    // 8.
    source->Play();
    harness.RunFrames(7);
    EXPECT_TRUE(source->isPlaying());
    harness.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, HalfPitchResamplesBetweenFrames)
{
    source->SetClip(Ramp(800));
    source->SetPitch(0.5f);
    source->Play();
    // The read position moves by half a clip frame: 0, 0.5, 1, 1.5. Positions between two frames
    // are interpolated linearly, so 0.5 gives the mean of 0 and 0.001.
    const std::vector<float> out = Mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0005f);
    EXPECT_FLOAT_EQ(out[2], 0.001f);
    EXPECT_FLOAT_EQ(out[3], 0.0015f);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWraps)
{
    source->SetClip(Level(2000, 0.5f));  // 0.25 s
    source->SetLoop(true);
    source->Play();
    harness.RunFrames(40);  // 0.625 s
    EXPECT_TRUE(source->isPlaying());
    // 0.625 s is two full rounds of 0.25 s and 0.125 s of the third. The position is reported
    // within the clip, not as the total time played.
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    // Starting at clip frame 1000, these 3000 frames pass the loop point after the first 1000, and
    // no gap or dip may be heard there.
    for (float sample : Mix(3000))
        ASSERT_FLOAT_EQ(sample, 0.5f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndOneShotScaleGain)
{
    source->SetClip(Level(8000, 0.5f));
    source->SetLoop(true);
    source->Play();
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
    // The one-shot is scaled by its own factor and by the source's volume: 0.5 × 0.5 × 0.5 =
    // 0.125, added to the 0.25 of the looping clip.
    source->PlayOneShot(Level(100, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f + 0.125f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted sound goes on
    // Volume is clamped to 1 at the top.
    source->SetVolume(4.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioTest, LoudSumsAreLimited)
{
    source->SetClip(Level(800, 0.9f));
    source->Play();
    source->PlayOneShot(Level(800, 0.9f));
    // 0.9 + 0.9 = 1.8 is held at full scale.
    EXPECT_FLOAT_EQ(Mix(1)[0], 1.0f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndStopRewinds)
{
    source->SetClip(Level(8000, 0.5f));
    source->Play();
    // 16 frames are 0.25 s. The 16 that pass while paused do not count, so the position reaches
    // 0.5 only after 16 more.
    harness.RunFrames(16);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    harness.RunFrames(16);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    harness.RunFrames(16);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenEnabledAndDisablingStopsIt)
{
    GameObject* go = GameObject::Create("Music");
    // The clip is set inside the batch so that it is in place when the source is enabled at
    // EndBatch. No one calls Play here.
    harness.world().BeginBatch();
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip(Level(8000, 0.5f));
    harness.world().EndBatch();
    EXPECT_TRUE(music->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceLeavesTheMixer)
{
    source->SetClip(Level(8000, 0.5f));
    source->Play();
    EXPECT_EQ(mixer->voiceCount(), 1);
    harness.world().DestroyImmediate(source->gameObject());
    EXPECT_EQ(mixer->voiceCount(), 0);
    for (float sample : Mix(10))
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioTest, MixingOnAnotherThreadWhileTheGameChangesSources)
{
    source->SetClip(Level(800, 0.5f));
    source->SetLoop(true);
    source->Play();
    // Stands in for the sound device: stereo at 44100 Hz, so the 8000 Hz mono clip is resampled
    // all the while. The thread touches only the mixer and its own buffer; the sources are changed
    // from the main thread alone.
    std::thread device([this] {
        std::vector<float> buffer(256 * 2);
        for (int i = 0; i < 2000; ++i)
            mixer->Mix(buffer.data(), 256, 2, 44100);
    });
    for (int i = 0; i < 2000; ++i) {
        // The pitch cycles through 1, 1.5 and 2 while one-shots are added and, every 100 rounds,
        // the looping clip is started again.
        source->SetPitch(1.0f + static_cast<float>(i % 3) * 0.5f);
        source->PlayOneShot(Level(64, 0.1f));
        if (i % 100 == 0)
            source->Play();
    }
    // The join has to come before the buffer's user and the fixture go away; destroying a
    // std::thread that is still joinable ends the program.
    device.join();
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
