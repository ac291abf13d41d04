/*
 * These tests play a WAV file through two voices, one reading it from disk in windows and one
 * holding it whole in memory, and demand the same output sample by sample. PatternWav makes the
 * file, Open and Hold load it in the two ways, and VoicePair keeps both voices in step. The memory
 * voice is the reference, so no expected sound is written down. Later tests cover voices advanced
 * without sound and files damaged after opening.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipStream.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Debug.h"
#include "tests/platform/audio/WavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// At this rate a buffer lasts 0.128 s and the 40000-frame clip lasts 5 s. The output uses the same
// rate, so at pitch 1 one output frame takes one clip frame.
constexpr int kStreamRateHz = 8000;
constexpr int kBufferFrames = 1024;
// Longer than two windows, so playing it crosses several reads.
constexpr int kClipFrames = 40000;

// A WAV file of `frames` frames whose samples all differ from their neighbours.
std::string PatternWav(int frames, int channels)
{
    WavShape shape;
    shape.channels = static_cast<std::uint16_t>(channels);
    shape.rate = kStreamRateHz;
    shape.samples.resize(static_cast<std::size_t>(frames * channels));
    // The values step by 7919 and wrap within 16 bits: -32768, -24849, -16930 and so on. As 7919
    // is odd, no value returns before 65536 samples, so a read from the wrong place in the file
    // shows up as different sound.
    for (std::size_t i = 0; i < shape.samples.size(); ++i)
        shape.samples[i] = static_cast<std::int16_t>(static_cast<int>((i * 7919u) % 65536u) - 32768);
    return MakeWav(shape);
}

// The buffer starts silent, so it ends up holding this voice alone. Each call also moves the voice
// on by one buffer, so both voices of a pair must be rendered equally often.
std::vector<float> Render(AudioVoice& voice, int channels)
{
    std::vector<float> out(static_cast<std::size_t>(kBufferFrames * channels), 0.0f);
    voice.MixInto(out.data(), kBufferFrames, channels, kStreamRateHz, 1.0f);
    return out;
}

// A voice on the streamed clip and one on the same file held in memory, set up alike.
struct VoicePair {
    AudioVoice streamed;
    AudioVoice held;

    // Both voices get the same settings in the same order, so any later difference comes from the
    // way the samples are read.
    VoicePair(std::shared_ptr<const AudioClip> stream, std::shared_ptr<const AudioClip> memory, float pitch, bool loop)
    {
        for (auto [voice, clip] : {std::pair{&streamed, stream}, std::pair{&held, memory}}) {
            voice->SetClip(clip);
            voice->SetPitch(pitch);
            voice->SetLoop(loop);
            voice->Play();
        }
    }
    // Changes made during play go through here, since changing one voice alone would put the pair
    // out of step for good.
    void Both(const std::function<void(AudioVoice&)>& change)
    {
        change(streamed);
        change(held);
    }
};

class StreamedClip : public WavFile {
protected:
    std::shared_ptr<const AudioClip> Open(const std::filesystem::path& file)
    {
        const AudioClip::LoadResult result = AudioClip::StreamWav(file);
        // A failed load is reported here, but the helper still returns a null clip, so the tests
        // assert on the clip before they use it.
        EXPECT_TRUE(result) << result.error;
        return result.clip;
    }
    std::shared_ptr<const AudioClip> Hold(const std::filesystem::path& file)
    {
        const AudioClip::LoadResult result = AudioClip::LoadWav(file);
        EXPECT_TRUE(result) << result.error;
        return result.clip;
    }
};

TEST_F(StreamedClip, SoundsExactlyLikeTheClipHeldInMemory)
{
    struct Case {
        const char* name;
        int clipChannels;
        int outChannels;
        float pitch;
        bool loop;
    };
    // The cases cover mono and stereo on both sides, pitches that step through the file by less or
    // more than one frame, and both ways of reaching the end. At pitch 2.9 the jump to 3.1 s
    // leaves 15200 frames, about 5.1 buffers, so that clip ends inside a buffer.
    const Case cases[] = {
        {"mono looping", 1, 1, 1.0f, true},
        {"mono to stereo, to its end", 1, 2, 1.0f, false},
        {"stereo mixed down, faster, looping", 2, 1, 1.7f, true},
        {"stereo at the highest pitch, to its end mid-buffer", 2, 2, 2.9f, false},
        {"mono slower, looping", 1, 1, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(PatternWav(kClipFrames, c.clipChannels));
        const auto clip = Open(file);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->streamed());
        EXPECT_EQ(clip->sampleBytes(), 0u) << "a streamed clip holds no samples";
        EXPECT_EQ(clip->samples(), kClipFrames);
        VoicePair pair(clip, Hold(file), c.pitch, c.loop);
        bool ended = false;
        // The 120 buffers are about 15 s of output. Even the case that restarts and jumps has time
        // to end, and the looping ones wrap around at least once.
        for (int buffer = 0; buffer < 120; ++buffer) {
            if (buffer == 10)
                pair.Both([](AudioVoice& v) { v.Play(); });  // a restart from the start
            if (buffer == 14)
                pair.Both([](AudioVoice& v) { v.SetTime(3.1f); });  // a jump ahead, out of the window
            ASSERT_EQ(Render(pair.streamed, c.outChannels), Render(pair.held, c.outChannels)) << "buffer " << buffer;
            ASSERT_EQ(pair.streamed.isPlaying(), pair.held.isPlaying()) << "buffer " << buffer;
            ASSERT_FLOAT_EQ(pair.streamed.time(), pair.held.time()) << "buffer " << buffer;
            ended = ended || !pair.held.isPlaying();
            // However long the clip is, a streaming voice may hold no more than one window and one
            // extra frame of 16-bit samples.
            EXPECT_LE(pair.streamed.streamedBytes(),
                      static_cast<std::size_t>((AudioClipStream::kFrames + 1) * c.clipChannels) * sizeof(std::int16_t));
        }
        EXPECT_EQ(ended, !c.loop) << "a looping clip plays on; the others end";
    }
}

TEST_F(StreamedClip, SeveralVoicesPlayOneClipEachFromItsOwnPlace)
{
    const auto file = Write(PatternWav(kClipFrames, 2));
    const auto clip = Open(file);
    const auto held = Hold(file);
    ASSERT_TRUE(clip && held);
    // The pairs share one clip but play from different places and at different pitches, so a read
    // position kept in the clip instead of the voice would mix them up. Over 60 buffers, 7.68 s,
    // both also pass the end and loop.
    VoicePair early(clip, held, 1.0f, true);
    VoicePair late(clip, held, 1.3f, true);
    late.Both([](AudioVoice& v) { v.SetTime(4.0f); });
    // A one-shot of the same clip on top of the first pair.
    early.Both([&](AudioVoice& v) { v.PlayOneShot(&v == &early.streamed ? clip : held, 0.5f); });
    for (int buffer = 0; buffer < 60; ++buffer) {
        ASSERT_EQ(Render(early.streamed, 2), Render(early.held, 2)) << "buffer " << buffer;
        ASSERT_EQ(Render(late.streamed, 2), Render(late.held, 2)) << "buffer " << buffer;
    }
}

TEST_F(StreamedClip, AdvancingWithoutSoundReadsNothing)
{
    // The silent device only advances the voices: a streamed clip then ends and loops on time
    // without touching its file.
    const auto clip = Open(Write(PatternWav(kClipFrames, 1)));
    ASSERT_TRUE(clip);
    AudioVoice voice;
    voice.SetClip(clip);
    voice.Play();
    voice.Advance(2.0);
    EXPECT_FLOAT_EQ(voice.time(), 2.0f);
    EXPECT_EQ(voice.streamedBytes(), 0u);
    // Together with the first 2 s this makes 6 s, past the end of the 5 s clip.
    voice.Advance(4.0);
    EXPECT_FALSE(voice.isPlaying()) << "the 5 s clip has ended";
    voice.SetLoop(true);
    voice.Play();
    voice.Advance(6.0);
    EXPECT_TRUE(voice.isPlaying());
    // Looping from the start, 6 s of a 5 s clip leave the voice 1 s into its second round.
    EXPECT_FLOAT_EQ(voice.time(), 1.0f);
    EXPECT_EQ(voice.streamedBytes(), 0u);
}

TEST_F(StreamedClip, AFileThatFailsLaterPlaysSilenceWhereItFailsAndEndsOnTime)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        int framesLeft;  // frames still in the file
    };
    // After the 44-byte header, 40000 bytes are 20000 mono samples of 16 bits, which is half the
    // clip. With the file removed no frame is left, so the voice must be silent from the start.
    const Case cases[] = {
        {"cut to half", [](const auto& p) { std::filesystem::resize_file(p, 44 + kClipFrames); }, kClipFrames / 2},
        {"removed", [](const auto& p) { std::filesystem::remove(p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(PatternWav(kClipFrames, 1));
        const auto clip = Open(file);
        const auto held = Hold(file);
        ASSERT_TRUE(clip && held);
        // The damage comes after both loads: the stream has accepted an intact file and the
        // reference already has all its samples in memory.
        c.damage(file);
        // Emptying the log here makes the error count below belong to this case alone.
        LogCapture::Clear();
        VoicePair pair(clip, held, 1.0f, false);
        // The undamaged voice decides how long to go on, 40 buffers for 40000 frames, so a
        // streamed voice that stops early or runs on is noticed.
        for (int buffer = 0; pair.held.isPlaying(); ++buffer) {
            const std::vector<float> heard = Render(pair.streamed, 1);
            const std::vector<float> whole = Render(pair.held, 1);
            for (int i = 0; i < kBufferFrames; ++i) {
                const int frame = buffer * kBufferFrames + i;
                // With 20000 frames left, frames up to 19998 must match and frames from 20000 on
                // must be silent. Frame 19999 is left unchecked, as it is the last one before the
                // gap and its next neighbour is missing.
                if (frame + 1 < c.framesLeft) {
                    ASSERT_EQ(heard[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)]) << frame;
                } else if (frame >= c.framesLeft) {
                    ASSERT_EQ(heard[static_cast<std::size_t>(i)], 0.0f) << frame;
                }
            }
            EXPECT_EQ(pair.streamed.isPlaying(), pair.held.isPlaying()) << "buffer " << buffer;
        }
        EXPECT_FALSE(pair.streamed.isPlaying());
        const std::vector<LogEntry> logged = LogCapture::Entries();
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const LogEntry& e) { return e.level == LogLevel::Error; }),
                  1)
            << "one error for the clip, not one a buffer";
    }
}

} // namespace
