/*
 * Passes requests from the race and the menu to the service layer. Hub() is the common gate: it
 * logs the call and gives null during a replay or without a hub, so a caller needs a single test.
 * OnlineHub() adds a network check with a toast. The status questions read their source directly
 * and log nothing, and the coin grant goes to the bridge instead of the hub.
 */
#include "game/ServiceCalls.h"

#include "game/GroupedNumber.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/promo/SliderMenuAdHandler.h"
#include "services/social/GooglePlayGamesHandler.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kSkipped = "Service hub absent: ";
constexpr std::string_view kForwarded = "Service call: ";

void Skip(std::string_view call)
{
    Debug::Log(std::string(kSkipped) + std::string(call));
}

constexpr std::string_view kReplayed = "Replay: not sent: ";

// The hub, or null; the call is logged either way. A race being watched again asks for nothing:
// its ads were shown, its events reported and its rewards paid when it was ridden.
PluginManager* Hub(std::string_view call)
{
    // The replay test comes before the hub test, so during a replay the log shows the replay line
    // even when there is no hub.
    if (ServiceCalls::replayPlaying) {
        Debug::Log(std::string(kReplayed) + std::string(call));
        return nullptr;
    }
    // The caller puts its arguments into the text: RequestInterstitial(2) logs "Service call:
    // RequestInterstitial 2" with a hub and "Service hub absent: RequestInterstitial 2" without
    // one.
    if (!PluginManager::Instance)
        Skip(call);
    else
        Debug::Log(std::string(kForwarded) + std::string(call));
    return PluginManager::Instance;
}

// The hub when it is online; offline the player is told so and null comes back.
PluginManager* OnlineHub(std::string_view call)
{
    PluginManager* hub = Hub(call);
    // Hub() has already logged the call as forwarded by now, so that line in the log means a hub
    // was found, not that the network was there.
    if (hub && !hub->isInternetAvailable) {
        hub->ShowToast(std::string(ServiceCalls::kNetworkNotAvailable));
        return nullptr;
    }
    return hub;
}

} // namespace

std::string_view ServiceCalls::SkipPrefix()
{
    return kSkipped;
}

std::string_view ServiceCalls::CallPrefix()
{
    return kForwarded;
}

void ServiceCalls::RequestInterstitial(int networkIndex)
{
    if (PluginManager* hub = Hub("RequestInterstitial " + std::to_string(networkIndex)))
        hub->RequestInterstitial(networkIndex);
}

void ServiceCalls::ShowLevelCompletedInterstitialAd()
{
    if (PluginManager* hub = Hub("ShowLevelCompletedInterstitialAd"))
        hub->ShowLevelCompletedInterstitialAd();
}

void ServiceCalls::ShowLevelFailedInterstitialAd()
{
    if (PluginManager* hub = Hub("ShowLevelFailedInterstitialAd"))
        hub->ShowLevelFailedInterstitialAd();
}

void ServiceCalls::ShowPauseToHomeInterstitalAd()
{
    if (PluginManager* hub = Hub("ShowPauseToHomeInterstitalAd"))
        hub->ShowPauseToHomeInterstitalAd();
}

void ServiceCalls::RequestRewardedVideoAd()
{
    if (PluginManager* hub = Hub("RequestRewardedVideoAd"))
        hub->RequestRewardedVideoAd();
}

bool ServiceCalls::IsRewardedVideoReady()
{
    // Asked without Hub(), so a caller may poll this often without filling the log.
    return PluginManager::Instance && PluginManager::Instance->IsRewardedVideoReady();
}

bool ServiceCalls::IsOnline()
{
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

bool ServiceCalls::LastVideoClosedEarly()
{
    // The flag is class-wide, so it can be read with no bridge in the scene.
    return BridgeManager_Quorvel::videoClosedEarly;
}

void ServiceCalls::ShowRewardVideoWithCallback(RewardVideoCallback callback)
{
    // Without a hub, or during a replay, the callback is dropped without being run, so a caller
    // must not wait for an outcome.
    PluginManager* hub = Hub("ShowRewardVideoWithCallback");
    if (!hub)
        return;
    // Offline the hub says so itself; online with no video ready it would show nothing at all.
    const bool nothingToShow = hub->isInternetAvailable && !hub->IsRewardedVideoReady();
    // Readiness was read before this call because starting a video may change it. The callback is
    // handed over even when no video is ready.
    hub->ShowRewardVideoWithCallback(std::move(callback));
    if (nothingToShow)
        hub->ShowToast(std::string(kNoVideoAvailable));
}

void ServiceCalls::MoreGames()
{
    // The makers' games the slider can show, offline too; the store's list otherwise.
    if (SliderMenuAdHandler::Instance && SliderMenuAdHandler::Instance->OpenSlider())
        return;
    // Reached when there is no slider or the slider did not open; this path needs the network.
    if (PluginManager* hub = OnlineHub("MoreGames"))
        hub->MoreGames();
}

void ServiceCalls::Share(NativeShare kind)
{
    if (PluginManager* hub = Hub("Share " + std::to_string(static_cast<int>(kind))))
        hub->NativeShare(kind);
}

void ServiceCalls::ShowRatePopUp(int levelNumber)
{
    if (PluginManager* hub = Hub("ShowRatePopUp " + std::to_string(levelNumber)))
        hub->ShowRatePopUp(levelNumber);
}

void ServiceCalls::ShowSharePopUp(int levelNumber)
{
    if (PluginManager* hub = Hub("ShowSharePopUp " + std::to_string(levelNumber)))
        hub->ShowSharePopUp(levelNumber);
}

bool ServiceCalls::RatePromptLevel(int levelNumber)
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    // Without a configuration this is an empty optional. The reference keeps the temporary alive
    // until the function returns.
    const auto& levels = config ? config->BaseData.RatePopUp.levelNumbers : std::nullopt;
    // No configuration, no list and an unlisted level all give false.
    return levels && std::find(levels->begin(), levels->end(), levelNumber) != levels->end();
}

void ServiceCalls::OpenWebPage(const std::string& url)
{
    // Tested before the network, so a page without an address gives the same toast online and
    // offline.
    if (url.empty()) {
        ShowToast(kNotAvailableYet);
        return;
    }
    // The hub serves only as the gate here; the application opens the page itself.
    if (OnlineHub("OpenWebPage " + url))
        Application::OpenURL(url);
}

void ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page page)
{
    if (PluginManager* hub = Hub("SetReachedPage " + std::string(AnalyticsHandler_Quorvel::PageName(page))))
        hub->SetReachedPage(page);
}

void ServiceCalls::SetReachedPage(std::string_view page)
{
    if (PluginManager* hub = Hub("SetReachedPage " + std::string(page)))
        hub->SetReachedPage(page);
}

void ServiceCalls::ReportScore(long score, std::string_view leaderboard)
{
    // The hub takes the board first and the score second, the reverse of this function's order.
    if (PluginManager* hub = Hub("ReportScore " + std::to_string(score) + " " + std::string(leaderboard)))
        hub->PushScoreToLeaderboard(std::string(leaderboard), score);
}

// The percentage is ignored and the achievement is unlocked whole, so call this only once it is
// fully earned.
void ServiceCalls::ReportProgress(std::string_view achievement, double /*percent*/)
{
    if (PluginManager* hub = Hub("ReportProgress " + std::string(achievement)))
        hub->UnlockAchievment(std::string(achievement));
}

void ServiceCalls::SubmitProvenTime(int level, float seconds, int place, int bike, std::vector<std::uint8_t> replay)
{
    const std::string call = "SubmitProvenTime " + std::to_string(level);
    // Both the hub and the games services must exist. The replay bytes are moved on rather than
    // copied, as a recording may be large.
    if (Hub(call) && GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->SubmitProvenTime({.level = level, .seconds = seconds, .place = place, .bike = bike},
                                                          std::move(replay));
}

// The quiet sign-in says nothing when it cannot reach the services, so the button says why.
void ServiceCalls::SignIn()
{
    if (PluginManager* hub = OnlineHub("SignIn"))
        hub->GoogleSignInOnStart();
}

// Offline, the games services tell the player themselves.
void ServiceCalls::ShowLeaderboard()
{
    if (PluginManager* hub = Hub("ShowLeaderboard"))
        hub->ShowLeaderboard();
}

void ServiceCalls::ShowAchievements()
{
    if (PluginManager* hub = Hub("ShowAchievements"))
        hub->ShowAcheivments();
}

void ServiceCalls::CoinsAdd(int coins)
{
    const std::string call = "CoinsAdd " + std::to_string(coins);
    // The bridge is the target, so its absence decides here, though the log line uses the same
    // prefix as for a missing hub.
    if (!BridgeManager_Quorvel::Instance) {
        Skip(call);
        return;
    }
    Debug::Log(std::string(kForwarded) + call);
    // The toast reads the amount as every coin display does, thousands set apart.
    BridgeManager_Quorvel::Instance->CoinsAdd(coins, GroupedNumber(coins));
}

void ServiceCalls::ShowToast(std::string_view message)
{
    if (PluginManager* hub = Hub("ShowToast " + std::string(message)))
        hub->ShowToast(std::string(message));
}
