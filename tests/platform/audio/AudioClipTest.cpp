#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void PutU16(std::string& s, std::uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void PutU32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples = {0, 16384, -32768, 32767};
    bool truncateData = false;
};

std::string MakeWav(const WavShape& w)
{
    std::string fmt;
    PutU16(fmt, w.format);
    PutU16(fmt, w.channels);
    PutU32(fmt, w.rate);
    PutU32(fmt, w.rate * w.channels * w.bits / 8);
    PutU16(fmt, static_cast<std::uint16_t>(w.channels * w.bits / 8));
    PutU16(fmt, w.bits);
    std::string data;
    for (std::int16_t v : w.samples)
        PutU16(data, static_cast<std::uint16_t>(v));
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    PutU32(body, static_cast<std::uint32_t>(data.size() + (w.truncateData ? 100 : 0)));
    body += data;
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class WavFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& bytes)
    {
        const auto path = std::filesystem::temp_directory_path() /
                          ("tiltrider-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           std::to_string(m_written++) + ".wav");
        std::ofstream(path, std::ios::binary) << bytes;
        m_paths.push_back(path);
        return path;
    }
    ~WavFile() override
    {
        for (const auto& p : m_paths)
            std::filesystem::remove(p);
    }

private:
    std::vector<std::filesystem::path> m_paths;
    int m_written = 0;
};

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
    EXPECT_EQ(clip.Sample(1, 1), 32767.0f / 32768.0f);
    // The file's samples are kept as they are: two bytes each, not four.
    EXPECT_EQ(clip.sampleBytes(), 4u * sizeof(std::int16_t));
}

TEST(AudioClip, MadeClipsKeepTheirFloatsAndDropATrailingPartialFrame)
{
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
    const std::vector<std::string> files = {
        "", "RIFF", "not a wave file at all", MakeWav(eightBit), MakeWav(floatSamples), MakeWav(noChannels),
        MakeWav(truncated), MakeWav({}).substr(0, 30),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const AudioClip::LoadResult result = AudioClip::LoadWav(Write(files[i]));
        EXPECT_FALSE(result) << "file " << i;
        EXPECT_NE(result.error.find("Cannot load sound"), std::string::npos) << "file " << i;
    }
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/folder/engine.wav"));
}

} // namespace
