#pragma once
// The race's calls into the service hub (ads, rewarded videos, analytics pages, more games, the
// games services) and the bridge's coin grant. The hub is not part of this build, so every call
// here is the "hub absent" branch: it does nothing for the player and writes one info line to the
// log ("Service hub absent: <call>"), which keeps the calls visible in tests. A rewarded video is
// then never available: its callback is not called. When the hub exists, these are the one place
// where the race reaches it.

#include <functional>
#include <string_view>

namespace ServiceCalls {

// The one-shot outcome of a rewarded video: true when the reward was earned.
using RewardVideoCallback = std::function<void(bool)>;

// interstitials
void RequestInterstitial(int networkIndex);
void ShowLevelCompletedInterstitialAd();
void ShowLevelFailedInterstitialAd();
void ShowPauseToHomeInterstitalAd();
// rewarded videos; with the hub absent the callback is dropped unused
void ShowRewardVideoWithCallback(RewardVideoCallback callback);
// the makers' more-games page
void MoreGames();
// analytics page events, by the page's name ("Game_Page", "Level_Completed", ...)
void SetReachedPage(std::string_view page);
// games services
void ReportScore(long score, std::string_view leaderboard);
void ReportProgress(std::string_view achievement, double percent);
// the bridge's coin grant with its toast; with the bridge absent no coins are paid
void CoinsAdd(int coins);

// The log line a skipped call writes, for tests: "Service hub absent: " + call.
std::string_view SkipPrefix();

} // namespace ServiceCalls
