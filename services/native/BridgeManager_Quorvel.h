#pragma once
// Receives the service events that change the game: the coin grant with its toast and the coin
// displays of the menu and the race, the toast panel's text, and the hooks for rewarded videos,
// sharing, sign-in and the exit page.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "services/hub/CallMethod.h"

#include <cstdint>
#include <string>
#include <string_view>

class BridgeManager_Quorvel : public Component {
public:
    static inline BridgeManager_Quorvel* Instance = nullptr;

    // scene data
    CallMethod callMethod;  // no reader

    // The coin grant's toast follows the amount ("500 Coins Added Successfully").
    static constexpr std::string_view kCoinsPhrase = "Coins Added Successfully";
    // Shows "<coins> Coins Added Successfully" through the hub, adds the coins to the player's
    // record in memory (not saved here) and rewrites the coin displays.
    // `amountText` is the amount as the toast writes it (the game sets thousands apart); empty:
    // the plain number.
    void CoinsAdd(int coins, const std::string& amountText = {});
    // The coin displays that are live (the menu's and the race's) show the record's coins.
    void TotolCoinsTxtAdd();
    // Raised by TotolCoinsTxtAdd with the record's coins; a scene's coin display listens to it while
    // it lives.
    static inline Event<std::int32_t> CoinsChanged;
    // Sets the text of the hub's toast panel from a message (see the .cpp for the grant phrases).
    void ToastContent(std::string_view msg);
    // The text ToastContent sets for msg.
    static std::string ToastText(std::string_view msg);

    // The house exit page of the scene, when it has one (the menu's).
    void ShowExitPage();

    // hooks with no action of their own
    void OnFacebookShare(bool /*shared*/) {}
    void OnSignInEvent(bool /*signedIn*/) {}
    void OnNoRewardedVideoAdsFound() {}

    // Told when a link (privacy policy, store pages, house ads) finds no browser to open it.
    static constexpr std::string_view kBrowserNotOpened = "Could not open the browser";
    // What the player is told about a rewarded video that pays nothing.
    static constexpr std::string_view kNoVideoAvailable = "No video available right now";
    static constexpr std::string_view kWatchToTheEnd = "Watch to the end to get the reward";
    // Whether the last rewarded video was closed before its end (and paid nothing); cleared by the
    // next one watched to the end.
    static inline bool videoClosedEarly = false;

    // rewarded-video hooks: a watched video sets a stopped game's time scale back to 1; both
    // prepare the next video; an early close tells the player why nothing was paid.
    void MainThreadOnRewardedFinished();
    void OnRewardVideoMiddleClosed();

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t m_urlToken = 0;  // Application::UrlNotOpened
};
