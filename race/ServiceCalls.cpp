/*
 * Answers each service request with a log line and nothing else. The request functions put the
 * call's name and some of its arguments into a text and pass it to Skip, which adds the shared
 * prefix. No state is kept, so the calls may come in any order.
 */
#include "race/ServiceCalls.h"

#include "platform/core/Debug.h"

#include <string>

namespace {

// A view of a string literal stays valid for the whole run, which lets SkipPrefix return it
// without a copy.
constexpr std::string_view kSkipped = "Service hub absent: ";

void Skip(std::string_view call)
{
    Debug::Log(std::string(kSkipped) + std::string(call));
}

} // namespace

std::string_view ServiceCalls::SkipPrefix()
{
    return kSkipped;
}

void ServiceCalls::RequestInterstitial(int networkIndex)
{
    Skip("RequestInterstitial " + std::to_string(networkIndex));
}

void ServiceCalls::ShowLevelCompletedInterstitialAd()
{
    Skip("ShowLevelCompletedInterstitialAd");
}

void ServiceCalls::ShowLevelFailedInterstitialAd()
{
    Skip("ShowLevelFailedInterstitialAd");
}

void ServiceCalls::ShowPauseToHomeInterstitalAd()
{
    Skip("ShowPauseToHomeInterstitalAd");
}

void ServiceCalls::ShowRewardVideoWithCallback(RewardVideoCallback /*callback*/)
{
    // No video can be shown, so the reward is never earned and the callback never runs.
    Skip("ShowRewardVideoWithCallback");
}

void ServiceCalls::MoreGames()
{
    Skip("MoreGames");
}

void ServiceCalls::SetReachedPage(std::string_view page)
{
    Skip("SetReachedPage " + std::string(page));
}

void ServiceCalls::ReportScore(long score, std::string_view leaderboard)
{
    Skip("ReportScore " + std::to_string(score) + " " + std::string(leaderboard));
}

void ServiceCalls::ReportProgress(std::string_view achievement, double /*percent*/)
{
    // The percentage is left out, so 50 and 100 percent of one achievement log the same line.
    Skip("ReportProgress " + std::string(achievement));
}

void ServiceCalls::CoinsAdd(int coins)
{
    Skip("CoinsAdd " + std::to_string(coins));
}
