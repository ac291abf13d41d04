// What playing the video ad costs the frame loop. Two programs of measurement:
//
// BM_VideoUpdate: the main thread's share of a frame that shows a new picture of the 640 x 360
// promo clip (the player's Update: taking the due picture off the queue and copying it into the
// texture), headless; the worker is given time to fill its queue outside the timing.
//
// BM_DecodeClip: the worker's cost, the whole clip (120 pictures) opened, checked, decoded and
// converted to RGBA; pictures_per_second against the clip's 30.
//
// BM_MenuWithVideoAd/BM_MenuWithoutVideoAd: the menu's home page in a real 1280 x 720 window for
// 10 s, frames paced in real time at 60 Hz as a display would, with the video panel playing the
// clip and, for comparison, with the panel hidden. Counters: the longest frame and the number of
// frames over 25 ms (whole frame: input, update, the player, rendering); and for the clip, the
// worst lateness of a picture against its own time, the worst gap between two pictures against
// the clip's 1/30 s, and the pictures skipped. Needs a display; skips without one.

#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "platform/window/RenderSystem.h"
#include "scenes/SceneCatalog.h"
#include "services/promo/GifAdLoadingHandler.h"
#include "services/promo/GifAdShowingHandler.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const std::filesystem::path kClip = std::filesystem::path(TILTRIDER_PROMO_DIR) / "stunts.mp4";
constexpr double kDisplayFrame = 1.0 / 60.0;  // seconds
constexpr double kLongFrameMs = 25.0;
constexpr int kMeasuredFrames = 600;         // ten seconds at 60 Hz
constexpr int kWarmupFrames = 90;

void BM_DecodeClip(benchmark::State& state)
{
    std::int64_t pictures = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(kClip, {}, error);
        if (!decoder) {
            state.SkipWithError(error.c_str());
            return;
        }
        VideoDecoder::Picture picture;
        while (decoder->Next(picture, error) == VideoDecoder::Result::Picture)
            ++pictures;
        benchmark::DoNotOptimize(picture.rgba.data());
    }
    state.counters["pictures_per_second"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeClip)->Unit(benchmark::kMillisecond);

void BM_VideoUpdate(benchmark::State& state)
{
    Debug::SetConsoleEnabled(false);
    EngineHarness harness;
    harness.clock().SetStep(1.0 / 30.0);  // one new picture every frame
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    video->url = kClip.string();
    video->Play();
    harness.RunUntil([video] {
        video->WaitForBuffer(std::chrono::seconds(5));
        return video->isPrepared();
    }, 100);
    for (auto _ : state) {
        state.PauseTiming();
        video->WaitForBuffer(std::chrono::seconds(5));
        state.ResumeTiming();
        harness.RunFrames(1);
    }
    state.counters["pictures_shown"] = static_cast<double>(video->framesShown());
    state.counters["pictures_skipped"] = static_cast<double>(video->framesSkipped());
}
BENCHMARK(BM_VideoUpdate)->Iterations(600)->Unit(benchmark::kMicrosecond);

void RunMenu(benchmark::State& state, bool withVideo)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    Debug::SetConsoleEnabled(false);
    GameHarness game;
    WindowOptions options;  // 1280 x 720; the loop below paces the frames
    options.vsync = false;
    options.frameRateCap = 0;
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    RenderSystem& renderer = game.engine().AddSubsystem(std::move(window));
    // The day's bonus claimed, so the home page is in front; the clip on disk as a download leaves it.
    Preferences::SetInt(DailyBonus::kClaimKey, 1);
    Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
    std::filesystem::copy_file(kClip, game.dataFolder() / "quorvel_gif_ad.mp4",
                               std::filesystem::copy_options::overwrite_existing);
    auto* loader = GameObject::Create("GifAdLoadingHandler")->AddComponent<GifAdLoadingHandler>();
    loader->isDownloaded = withVideo;
    game.Open(SceneCatalog::kMenuScene);
    game.RunFrames(kWarmupFrames);
    VideoPlayer* video = GifAdShowingHandler::Instance ? GifAdShowingHandler::Instance->videoPlayer : nullptr;
    if (withVideo && !(video && video->isPlaying())) {
        state.SkipWithError("the video panel does not play");
        return;
    }

    double longestMs = 0.0, worstLateMs = 0.0, worstGapMs = 0.0;
    int longFrames = 0;
    std::int64_t shownBefore = video ? video->framesShown() : 0;
    const std::int64_t skippedBefore = video ? video->framesSkipped() : 0;
    double lastPictureAt = -1.0;
    for (auto _ : state) {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            next += std::chrono::microseconds(static_cast<long>(kDisplayFrame * 1e6));
            const auto start = std::chrono::steady_clock::now();
            game.RunFrames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestMs = std::max(longestMs, ms);
            longFrames += ms > kLongFrameMs ? 1 : 0;
            if (video && video->framesShown() != shownBefore) {
                shownBefore = video->framesShown();
                worstLateMs = std::max(worstLateMs, video->lastFrameLateness() * 1000.0);
                const double shownAt = video->time();
                if (lastPictureAt >= 0.0)
                    worstGapMs = std::max(worstGapMs, std::abs((shownAt - lastPictureAt) - 1.0 / 30.0) * 1000.0);
                lastPictureAt = shownAt;
            }
            std::this_thread::sleep_until(next);
        }
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["frames_over_25ms"] = longFrames;
    if (video) {
        state.counters["worst_picture_late_ms"] = worstLateMs;
        state.counters["worst_picture_gap_error_ms"] = worstGapMs;
        state.counters["pictures_skipped"] = static_cast<double>(video->framesSkipped() - skippedBefore);
        state.counters["pictures_shown"] = static_cast<double>(video->framesShown());
    }
    if (const char* shot = std::getenv("TILTRIDER_BENCH_SCREENSHOT")) {
        renderer.RequestScreenshot(std::string(shot) + (withVideo ? "-video.png" : "-novideo.png"));
        game.RunFrames(1);
    }
}

void BM_MenuWithVideoAd(benchmark::State& state)
{
    RunMenu(state, true);
}
BENCHMARK(BM_MenuWithVideoAd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MenuWithoutVideoAd(benchmark::State& state)
{
    RunMenu(state, false);
}
BENCHMARK(BM_MenuWithoutVideoAd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
