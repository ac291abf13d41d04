#include "game/LoadingBar.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kShowFullAbove = 0.85f;
} // namespace

void LoadingBar::Start()
{
    inst = this;
}

void LoadingBar::OnDestroy()
{
    if (inst == this)
        inst = nullptr;
}

std::string LoadingBar::ProgressText(float progress)
{
    if (progress > kShowFullAbove)
        return "Loading... 100 %";
    // The progress in double precision, rounded to two decimals with ties to even, then scaled:
    // 0.9 becomes 90.00000000000001, which 15 significant digits print as 90.
    const double rounded = std::nearbyint(static_cast<double>(progress) * 100.0) / 100.0;
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", rounded * 100.0);
    return std::string("Loading... ") + number + " %";
}

void LoadingBar::Show(float progress)
{
    if (txt_loadAmount)
        txt_loadAmount->text = LanguageHandler::TranslateText(ProgressText(progress));
    if (loadbar)
        loadbar->SetFillAmount(progress > kShowFullAbove ? 1.0f : progress);
}

Routine LoadingBar::LoadingScreen(int lvl)
{
    async = SceneManager::LoadSceneAsync(lvl);
    if (!async)
        co_return;
    // A load quicker than the eye would only flash the page: the new scene waits until the page
    // has been up for kMinimumShowSeconds (real time: a paused game still loads), and the bar
    // fills no faster than that time runs. Above 0.85 the display jumps to 100 %.
    async->allowSceneActivation = false;
    const float shownAt = Time::realtimeSinceStartup();
    while (!async->isDone()) {
        const float elapsed = Time::realtimeSinceStartup() - shownAt;
        const float p = Mathf::Min(async->progress(), ShownProgress(elapsed));
        Show(p);
        if (p > kShowFullAbove && elapsed >= kMinimumShowSeconds)
            async->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

float LoadingBar::ShownProgress(float elapsedSeconds)
{
    return Mathf::Clamp01(elapsedSeconds / kMinimumShowSeconds);
}

void LoadingBar::LoadScene(int lvl)
{
    StartCoroutine(LoadingScreen(lvl));
}
