/*
 * Carries grants and video outcomes from the service layer into the running game. A coin grant
 * goes from CoinsAdd to the hub's toast and the player's record, then out through CoinsChanged to
 * the displays. The two rewarded-video hooks are called by the hub and call back into it for the
 * next video. The hub, the game data and the scene's exit page are looked up at each use, and a
 * missing one just drops its part of the work.
 */
#include "services/native/BridgeManager_Quorvel.h"

#include "data/GameDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/hub/PluginManager.h"
#include "services/promo/ExitGamePage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view kCoinsPhrase = BridgeManager_Quorvel::kCoinsPhrase;
// Grants of other goods, tested in this order after the coins.
constexpr std::string_view kOtherPhrases[] = {"Keys Added Successfully", "Hoverboards Added Successfully",
                                              "Wings Added Successfully", "Scorebooster Added Successfully"};

// Skips leading blanks and gives an empty view for blank text: " 500 Coins" gives "500". The
// result points into the argument and must not outlive it.
std::string_view FirstWord(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = text.find_first_of(" \t\r\n", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace

void BridgeManager_Quorvel::Awake()
{
    Instance = this;
    // The flag is static and outlives the component, so a new bridge clears what an earlier one
    // left.
    videoClosedEarly = false;
    m_urlToken = Application::UrlNotOpened.AddListener([](const std::string&) {
        if (PluginManager::Instance)
            PluginManager::Instance->ShowToast(std::string(kBrowserNotOpened));
    });
}

void BridgeManager_Quorvel::OnDestroy()
{
    // Without this the listener would outlive the bridge, and after a new Awake one failed link
    // would show its toast twice.
    Application::UrlNotOpened.RemoveListener(m_urlToken);
    if (Instance == this)
        Instance = nullptr;
}

void BridgeManager_Quorvel::CoinsAdd(int coins, const std::string& amountText)
{
    if (PluginManager::Instance)
        PluginManager::Instance->ShowToast((amountText.empty() ? std::to_string(coins) : amountText) + " " +
                                           std::string(kCoinsPhrase));
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData) {
        // A balance near the 32-bit limit stays at the limit instead of wrapping to a negative one.
        std::int32_t& balance = GameDataHandler::Instance->GameData->myGameCoins;
        const std::int64_t sum = static_cast<std::int64_t>(balance) + coins;
        // The lower bound matters for a negative amount: a balance of 50 and -80 coins gives 0,
        // not -30. The sum is made in 64 bits so that it cannot overflow before the clamp.
        balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    }
    // Must follow the update, because the displays are given the balance read back from the
    // record, limits included.
    TotolCoinsTxtAdd();
}

void BridgeManager_Quorvel::TotolCoinsTxtAdd()
{
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData)
        return;
    const std::int32_t coins = GameDataHandler::Instance->GameData->myGameCoins;
    CoinsChanged.Invoke(coins);
}

// For a grant, the first word and the fixed phrase are all that remains: "500 Coins Added
// Successfully!" loses its exclamation mark. The caller must therefore put the amount first. Other
// messages pass through unchanged.
std::string BridgeManager_Quorvel::ToastText(std::string_view msg)
{
    // Every language shows the amount before the phrase: the phrase has no "0" to put the amount
    // in, so substituting it would lose the number the player was just given.
    if (msg.find(kCoinsPhrase) != std::string_view::npos)
        return std::string(FirstWord(msg)) + " " + std::string(kCoinsPhrase);
    for (std::string_view phrase : kOtherPhrases)
        if (msg.find(phrase) != std::string_view::npos)
            return std::string(FirstWord(msg)) + " " + std::string(phrase);
    return std::string(msg);
}

void BridgeManager_Quorvel::ToastContent(std::string_view msg)
{
    PluginManager* hub = PluginManager::Instance;
    if (!hub || !hub->toastPopUp)
        return;
    if (Text* text = hub->toastPopUp->GetComponentInChildren<Text>(true))
        text->text = ToastText(msg);
}

void BridgeManager_Quorvel::MainThreadOnRewardedFinished()
{
    videoClosedEarly = false;
    // Lifts a full stop and nothing else; a slowed game, say at 0.5, keeps its speed.
    if (Time::timeScale() == 0.0f)
        Time::SetTimeScale(1.0f);
    if (PluginManager::Instance)
        PluginManager::Instance->RequestRewardedVideoAd();
}

void BridgeManager_Quorvel::OnRewardVideoMiddleClosed()
{
    // The time scale is left alone on this path, so a game stopped at 0 stays stopped after an
    // early close.
    videoClosedEarly = true;
    if (PluginManager::Instance) {
        PluginManager::Instance->ShowToast(std::string(kWatchToTheEnd));
        PluginManager::Instance->RequestRewardedVideoAd();
    }
}

void BridgeManager_Quorvel::ShowExitPage()
{
    // A scene without an exit page gives null here, and the call then does nothing.
    if (ExitGamePage* page = ExitGamePage::Current())
        page->Show();
}
