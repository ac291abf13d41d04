// What the house ads' picture checks cost on the main thread: a download's whole check before it
// takes the place of the last good file, and the header check of the more-games slider for each
// page's picture when it is opened and for the icon when it is loaded. Run on the pictures the build generates (a 1200 x 744 JPEG
// slider picture, a 192 x 192 PNG icon, the 1000 x 620 PNG exit picture).

#include "services/promo/PromoMedia.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using Check = std::string (*)(const std::filesystem::path&, PromoMedia::PictureLimits);

void Checked(benchmark::State& state, Check check, const char* file)
{
    const std::filesystem::path path = std::filesystem::path(TILTRIDER_PROMO_DIR) / file;
    std::string why = check(path, {});
    if (!why.empty()) {
        state.SkipWithError(("not a good picture: " + why).c_str());
        return;
    }
    for (auto _ : state) {
        why = check(path, {});
        benchmark::DoNotOptimize(why);
    }
}

void Whole(benchmark::State& state, const char* file)
{
    Checked(state, PromoMedia::CheckPicture, file);
}

void Header(benchmark::State& state, const char* file)
{
    Checked(state, PromoMedia::CheckPictureHeader, file);
}

} // namespace

// The whole check, with the pixels decoded.
BENCHMARK_CAPTURE(Whole, SliderPicture, "stunts_L.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Whole, Icon, "stunts_I.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Whole, ExitPicture, "exit_game.png")->Unit(benchmark::kMillisecond);
// The header check the slider makes before it shows a picture the download pass checked.
BENCHMARK_CAPTURE(Header, SliderPicture, "stunts_L.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Header, Icon, "stunts_I.png")->Unit(benchmark::kMillisecond);
