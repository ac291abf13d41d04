#pragma once
// The race's and the menu's calls into the service layer: the hub's facade (toasts, sharing, more
// games, analytics pages, the games services, rewarded videos), its interstitial requests, and the
// bridge's coin grant. Every call is skipped while its target is absent (a race or menu scene
// opened on its own has no hub): it then does nothing for the player and writes one info line to
// the log ("Service hub absent: <call>"); a call that reaches the hub writes "Service call: <call>",
// which keeps the calls visible in tests either way. Where the hub
// exists but cannot serve a call (no network, or a service this build does not have yet), the
// player is told why with a toast.

#include "services/analytics/AnalyticsHandler_Quorvel.h"
#include "services/hub/PluginManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/NativeTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ServiceCalls {

// The one-shot outcome of a rewarded video: true when the reward was earned.
using RewardVideoCallback = std::function<void(bool)>;

// The toasts that tell the player why a button did nothing.
inline constexpr std::string_view kNotEnoughCoins = "Not enough coins";
inline constexpr std::string_view kNetworkNotAvailable = PluginManager::kNetworkNotAvailable;
inline constexpr std::string_view kNotAvailableYet = PluginManager::kNotAvailableYet;
inline constexpr std::string_view kNoVideoAvailable = BridgeManager_Quorvel::kNoVideoAvailable;
inline constexpr std::string_view kWatchToTheEnd = BridgeManager_Quorvel::kWatchToTheEnd;

// Whether a recorded race is being watched again: every call is then skipped. The replay player
// sets it for as long as it plays.
inline bool replayPlaying = false;

// interstitials; the hub reports their analytics pages itself
void RequestInterstitial(int networkIndex);
void ShowLevelCompletedInterstitialAd();
void ShowLevelFailedInterstitialAd();
void ShowPauseToHomeInterstitalAd();
// rewarded videos; the callback runs once, with the outcome of the next video that ends
void ShowRewardVideoWithCallback(RewardVideoCallback callback);
// a rewarded video loaded in advance
void RequestRewardedVideoAd();
// whether the hub has a rewarded video ready, and whether it is online (false without a hub)
bool IsRewardedVideoReady();
bool IsOnline();
// whether the last rewarded video was closed before its end
bool LastVideoClosedEarly();
// the makers' more-games page in the store
void MoreGames();
// a native share to one target (COMMON: the game's store page to any application)
void Share(NativeShare kind);
// the rate prompt for a level, and whether the configuration lists that level for it
void ShowRatePopUp(int levelNumber);
bool RatePromptLevel(int levelNumber);
// the hub's native share dialog for a level, when the configuration lists that level for it
void ShowSharePopUp(int levelNumber);
// a web page of the makers (the privacy policy); needs the network
void OpenWebPage(const std::string& url);
// analytics page events: a page of the catalogue, or a free event name
void SetReachedPage(AnalyticsHandler_Quorvel::Page page);
void SetReachedPage(std::string_view page);
// games services
void ReportScore(long score, std::string_view leaderboard);
void ReportProgress(std::string_view achievement, double percent);
// a finished career race's time (start lights to finish line, seconds) with its replay file, to the
// proven-time leaderboard of its level (1-based)
void SubmitProvenTime(int level, float seconds, int place, int bike, std::vector<std::uint8_t> replay);
void SignIn();
void ShowLeaderboard();
void ShowAchievements();
// the bridge's coin grant with its toast; with the bridge absent no coins are paid
void CoinsAdd(int coins);
// a toast through the hub
void ShowToast(std::string_view message);

// The log line a skipped call writes, for tests: "Service hub absent: " + call.
std::string_view SkipPrefix();
// The log line a call that reached the hub writes: "Service call: " + call.
std::string_view CallPrefix();

} // namespace ServiceCalls
