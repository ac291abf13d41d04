/*
 * Checks that sound clips read from 16-bit PCM WAV files, or built from samples in memory, report
 * the right frame counts and values, and that broken files give an error instead of a clip. The
 * WavFile fixture turns a WavShape into bytes and then into a temporary path, which goes to the
 * loader; for each bad file the streaming route must fail with the same message.
 */
#include "platform/audio/AudioClip.h"
#include "tests/platform/audio/WavFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST_F(WavFile, SixteenBitPcmLoadsAsFloatFrames)
{
    const AudioClip::LoadResult result = AudioClip::LoadWav(Write(MakeWav({})));
    ASSERT_TRUE(result) << result.error;
    const AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), 2);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f / 22050.0f);
    EXPECT_FLOAT_EQ(clip.Sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), -1.0f);
    // Samples are scaled by 32768, so the lowest value gives exactly -1 while the highest stops
    // just short of 1.
    EXPECT_EQ(clip.Sample(1, 1), 32767.0f / 32768.0f);
    // The file's samples are kept as they are: two bytes each, not four.
    EXPECT_EQ(clip.sampleBytes(), 4u * sizeof(std::int16_t));
}

TEST(AudioClip, MadeClipsKeepTheirFloatsAndDropATrailingPartialFrame)
{
    // Five values over two channels make 5 / 2 = 2 whole frames; the fifth, 0.004, is dropped and
    // four floats stay stored.
    const AudioClip made("ramp", std::vector<float>{0.0f, 0.001f, 0.002f, 0.003f, 0.004f}, 2, 8000);
    EXPECT_EQ(made.samples(), 2);
    EXPECT_EQ(made.Sample(0, 1), 0.001f);
    EXPECT_EQ(made.Sample(1, 1), 0.003f);
    EXPECT_EQ(made.sampleBytes(), 4u * sizeof(float));
    const AudioClip read("pcm", std::vector<std::int16_t>{-32768, 16384, 7}, 2, 8000);
    EXPECT_EQ(read.samples(), 1);
    EXPECT_EQ(read.Sample(0, 0), -1.0f);
    EXPECT_EQ(read.Sample(0, 1), 0.5f);
    EXPECT_EQ(read.sampleBytes(), 2u * sizeof(std::int16_t));
}

TEST_F(WavFile, BadFilesGiveAnErrorNotAClip)
{
    WavShape eightBit;
    eightBit.bits = 8;
    WavShape floatSamples;
    floatSamples.format = 3;
    WavShape noChannels;
    noChannels.channels = 0;
    WavShape truncated;
    truncated.truncateData = true;
    // The last entry is cut at byte 30, ten bytes into the 16-byte fmt body that starts at byte
    // 20, so it ends before any data chunk.
    const std::vector<std::string> files = {
        "", "RIFF", "not a wave file at all", MakeWav(eightBit), MakeWav(floatSamples), MakeWav(noChannels),
        MakeWav(truncated), MakeWav({}).substr(0, 30),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto path = Write(files[i]);
        const AudioClip::LoadResult result = AudioClip::LoadWav(path);
        EXPECT_FALSE(result) << "file " << i;
        EXPECT_NE(result.error.find("Cannot load sound"), std::string::npos) << "file " << i;
        // Streaming a file checks it the same way: the same fallback, the same words.
        const AudioClip::LoadResult streamed = AudioClip::StreamWav(path);
        EXPECT_FALSE(streamed) << "file " << i;
        EXPECT_EQ(streamed.error, result.error) << "file " << i;
    }
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/folder/engine.wav"));
    EXPECT_FALSE(AudioClip::StreamWav("/nonexistent/folder/engine.wav"));
}

} // namespace
