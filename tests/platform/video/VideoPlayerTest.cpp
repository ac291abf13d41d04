// The video player on the promo clip (640 x 360, 30 pictures a second, 4 s): its pictures come at
// the clip's own rate on a 60 Hz clock, it loops back to the first picture, and files that are
// damaged or break a limit show nothing and say why in the log.

#include "platform/video/VideoPlayer.h"

#include "platform/video/VideoDecoder.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// True when the codec library is mapped into this process (each case runs in a process of its own).
bool CodecLibraryLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libavcodec") != std::string::npos;
}

const std::filesystem::path kClip = std::filesystem::path(TILTRIDER_PROMO_DIR) / "stunts.mp4";
constexpr double kDisplayFrame = EngineHarness::kFrameSeconds;

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayer& Player(const std::filesystem::path& file, bool looping = true)
    {
        auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        video->url = file.string();
        video->isLooping = looping;
        return *video;
    }
    // Runs display frames with the decoder never behind: each frame waits (here, not in the
    // game) until the worker has its queue full, so what is tested is the clock, not the machine.
    void PlayFrames(VideoPlayer& video, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            video.WaitForBuffer(std::chrono::seconds(5));
            harness.RunFrames(1);
        }
    }
    bool RunUntilSettled(VideoPlayer& video)
    {
        return harness.RunUntil([&video] {
            video.WaitForBuffer(std::chrono::seconds(5));
            return video.isPrepared() || video.failed();
        }, 600);
    }

    EngineHarness harness;
};

TEST_F(VideoPlayerTest, PlaysAtTheClipsOwnRateOnTheDisplaysClockAndLoopsToTheFirstPicture)
{
    VideoPlayer& video = Player(kClip);
    video.Play();
    ASSERT_TRUE(RunUntilSettled(video));
    ASSERT_TRUE(video.isPrepared()) << video.error();
    EXPECT_EQ(video.width(), 640);
    EXPECT_EQ(video.height(), 360);
    EXPECT_DOUBLE_EQ(video.frameRate(), 30.0);

    const std::vector<std::uint8_t> first = video.texture()->pixels();
    PlayFrames(video, 120);  // two seconds
    EXPECT_NE(video.texture()->pixels(), first) << "the clip moves on";
    // Two seconds at 60 Hz: pictures 0 to 60 shown, one every other display frame, none late.
    EXPECT_EQ(video.framesShown(), 61);
    EXPECT_EQ(video.framesSkipped(), 0);
    EXPECT_LT(video.lastFrameLateness(), kDisplayFrame);

    // Past the end (4 s) the clip starts over with its first picture, on time.
    PlayFrames(video, 120);
    EXPECT_NEAR(video.time(), 4.0, 1e-6);
    EXPECT_EQ(video.framesShown(), 121);
    EXPECT_EQ(video.texture()->pixels(), first);
    PlayFrames(video, 60);
    EXPECT_EQ(video.framesShown(), 151);
    EXPECT_EQ(video.framesSkipped(), 0);
    EXPECT_LT(video.lastFrameLateness(), kDisplayFrame);
}

TEST_F(VideoPlayerTest, WithoutLoopingTheLastPictureStays)
{
    VideoPlayer& video = Player(kClip, false);
    video.Play();
    ASSERT_TRUE(RunUntilSettled(video));
    PlayFrames(video, 300);
    EXPECT_EQ(video.framesShown(), 120);
    EXPECT_FALSE(video.failed());
}

TEST_F(VideoPlayerTest, PausedTheClockStands)
{
    VideoPlayer& video = Player(kClip);
    video.Play();
    ASSERT_TRUE(RunUntilSettled(video));
    PlayFrames(video, 30);
    video.Pause();
    const double at = video.time();
    PlayFrames(video, 30);
    EXPECT_EQ(video.time(), at);
    video.Play();
    PlayFrames(video, 30);
    EXPECT_NEAR(video.time(), at + 0.5, 1e-6);
}

TEST_F(VideoPlayerTest, ABadOrOversizedFileShowsNothingAndSaysWhy)
{
    const std::string clip = ReadAll(kClip);
    std::string zeroedIndex = clip;  // the index (at the front) wiped: no track to read
    std::fill(zeroedIndex.begin() + 32, zeroedIndex.begin() + 2048, '\0');
    // The time-offset table's entry count raised to 200 million: the container reader would set
    // aside 1.6 GB for it before reading a byte of it.
    std::string hugeTable = clip;
    const std::size_t syncTable = hugeTable.find("stss");
    ASSERT_NE(syncTable, std::string::npos);
    hugeTable.replace(syncTable, 4, "ctts");
    const std::uint32_t entries = 200'000'000;
    for (int i = 0; i < 4; ++i)
        hugeTable[syncTable + 8 + static_cast<std::size_t>(i)] = static_cast<char>(entries >> (24 - 8 * i));
    std::string otherContainer = "RIFF";
    otherContainer += clip.substr(4);
    struct Case {
        const char* name;
        std::string bytes;  // empty: no such file
        VideoLimits limits;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.mp4", "", {}, "no such file"},
        {"empty.mp4", std::string(), {}, "no such file"},
        {"garbage.mp4", std::string(5000, '\x7f'), {}, "not an mp4 file"},
        {"picture.mp4", ReadAll(std::filesystem::path(TILTRIDER_PROMO_DIR) / "stunts_I.png"), {}, "not an mp4 file"},
        {"zeroed_index.mp4", zeroedIndex, {}, "not an mp4 file"},
        {"huge_table.mp4", hugeTable, {}, "more memory than a clip may take"},
        {"too_big.mp4", clip, {.maxBytes = 100'000}, "bytes is out of range"},
        {"too_wide.mp4", clip, {.maxSide = 320}, "pixels is out of range"},
        {"too_long.mp4", clip, {.maxDurationSeconds = 2.0}, "running time"},
        {"too_fast.mp4", clip, {.maxFramesPerSecond = 25.0}, "frame rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = harness.dataFolder() / c.name;
        if (!c.bytes.empty())
            WriteAll(file, c.bytes);
        LogCapture::Clear();
        VideoPlayer& video = Player(file);
        video.limits = c.limits;
        video.Play();
        ASSERT_TRUE(RunUntilSettled(video));
        EXPECT_TRUE(video.failed());
        EXPECT_FALSE(video.isPrepared());
        EXPECT_EQ(video.texture(), nullptr);
        EXPECT_NE(video.error().find(c.reason), std::string::npos) << video.error();
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Video: " + file.string() + " not played: " + video.error()));
        harness.RunFrames(2);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Video: " + file.string() + " not played: " + video.error()), 1);
        Component::Destroy(video.gameObject());
    }
}

TEST_F(VideoPlayerTest, AClipCutShortOrDamagedInsidePlaysWhatDecodesAndLoops)
{
    const std::string clip = ReadAll(kClip);
    std::string damaged = clip;
    for (std::size_t at = clip.size() / 3; at < clip.size() * 2 / 3; at += 97)
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    const std::pair<const char*, std::string> cases[] = {
        {"cut.mp4", clip.substr(0, clip.size() / 2)},
        {"damaged.mp4", damaged},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteAll(harness.dataFolder() / name, bytes);
        VideoPlayer& video = Player(harness.dataFolder() / name);
        video.Play();
        ASSERT_TRUE(RunUntilSettled(video));
        ASSERT_TRUE(video.isPrepared()) << video.error();
        PlayFrames(video, 600);  // ten seconds: past the end at least twice
        EXPECT_FALSE(video.failed()) << video.error();
        EXPECT_GT(video.framesShown(), 120);
        Component::Destroy(video.gameObject());
    }
}

// FFmpeg and the codec libraries behind it cost a launch about 13 MiB resident: they are mapped
// when the first clip is read, not when the program starts, nor for a file that is not there.
TEST(VideoDecoder, TheCodecLibrariesLoadWithTheFirstClipReadNotBefore)
{
    EXPECT_FALSE(CodecLibraryLoaded()) << "the program itself links the codec libraries";
    std::string error;
    EXPECT_EQ(VideoDecoder::Open(std::filesystem::path(TILTRIDER_PROMO_DIR) / "missing.mp4", VideoLimits{}, error), nullptr);
    EXPECT_FALSE(CodecLibraryLoaded()) << "a missing file loaded them";
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(kClip, VideoLimits{}, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_TRUE(CodecLibraryLoaded());
    VideoDecoder::Picture picture;
    EXPECT_EQ(decoder->Next(picture, error), VideoDecoder::Result::Picture) << error;
}

} // namespace
