#include "scenes/start/BootSceneBuilder.h"

#include "data/GameDataHandler.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/UiStyle.h"
#include "scenes/start/SplashScreen.h"
#include "services/ads/AdmobHandler_Quorvel.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/AnalyticsHandler_Quorvel.h"
#include "services/analytics/AppsFlyerHandler.h"
#include "services/analytics/FirebaseAnalyticsHandler_Quorvel.h"
#include "services/analytics/GameAnalytics_Handler_Quorvel.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/hub/StackManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/InternetHandler.h"
#include "services/native/MainThread.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/native/SaveFailureToast.h"
#include "services/native/ToastPopupScript.h"
#include "services/promo/GifAdLoadingHandler.h"
#include "services/promo/QuorvelAdHandler_Quorvel.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/GooglePlayGamesHandler.h"
#include "services/social/LoginHandler.h"

namespace {

// The toast canvas draws above the game's canvases and below the native library's windows.
constexpr int kToastSortingOrder = 900;
constexpr Color kToastColor = Color::FromBytes(72, 80, 112, 250);

GameObject* BuildToastPanel()
{
    Canvas* canvas = DefaultControls::CreateCanvas("ToastCanvas", {1280.0f, 720.0f}, kToastSortingOrder);
    Image* panel = DefaultControls::CreateImage("ToastPopUp", canvas->transform(), {720, 90}, kToastColor);
    panel->raycastTarget = false;
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, ToastPopupScript::kHiddenY});
    Text* text = DefaultControls::CreateText("ToastText", panel->transform(), "", {680, 80});
    text->fontSize = UiStyle::kBodySize;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = UiStyle::kText;
    text->raycastTarget = false;
    panel->gameObject()->AddComponent<ToastPopupScript>();
    return panel->gameObject();
}

// The analytics facade and its four services, for the whole run. Keys come from the build
// settings, or from the environment where it names them.
void BuildAnalytics(const AnalyticsSettings& buildSettings, const SocialSettings& social)
{
    const AnalyticsSettings settings = buildSettings.WithEnvironment();
    GameObject* analytics = GameObject::Create("AnalyticsHandler");
    analytics->AddComponent<AnalyticsHandler_Quorvel>();
    analytics->AddComponent<FirebaseAnalyticsHandler_Quorvel>()->settings = settings;
    auto* socialNetwork = analytics->AddComponent<FacebookHandler_Quorvel>();
    socialNetwork->settings = settings;
    socialNetwork->social = social;
    analytics->AddComponent<GameAnalytics_Handler_Quorvel>()->settings = settings;
    auto* attribution = analytics->AddComponent<AppsFlyerHandler>();
    attribution->settings = settings;
    attribution->AppFlyersID = settings.appsFlyerDevKey;
    Component::DontDestroyOnLoad(analytics);
}

} // namespace

void BootSceneBuilder::Build(Scene&, const ServiceSettings& services, const std::string& nextScene)
{
    // The language table and the current language live for the whole run. They come before any
    // text is made, so that every label of every scene follows the player's language.
    GameObject* language = GameObject::Create("LanguageHandler");
    language->AddComponent<Localization::TextReader>();
    language->AddComponent<LanguageHandler>();
    Component::DontDestroyOnLoad(language);
    DefaultControls::textCreated = &LanguageHandler::AttachFollower;

    // The window shows the game from its first frame while the hub starts up.
    SplashScreen::Build();

    // The owner of the player's record lives for the whole run.
    GameObject* data = GameObject::Create("GameDataHandler");
    data->AddComponent<GameDataHandler>();
    data->AddComponent<SaveFailureToast>();
    Component::DontDestroyOnLoad(data);

    GameObject* toast = BuildToastPanel();
    BuildAnalytics(services.analytics, services.social);

    // The native library sends its answers to this object's name. The bridge comes before the
    // stack, which registers with it when it is created.
    GameObject* hubObject = GameObject::Create("PluginManager");
    auto* bridge = hubObject->AddComponent<QuorvelLibHandler_Quorvel>();
    bridge->storeWebPrefix = services.storeWebPrefix;
    bridge->notificationLargeIcon = services.notificationLargeIcon;
    bridge->notificationSmallIcon = services.notificationSmallIcon;
    hubObject->AddComponent<StackManager>();
    hubObject->AddComponent<BridgeManager_Quorvel>();
    hubObject->AddComponent<MainThread>();
    hubObject->AddComponent<InternetHandler>()->probeUrl = services.probeUrl;
    auto* config = hubObject->AddComponent<ServerDataHandler>();
    config->BaseData = services.baseData;
    config->CommonData = services.commonData;
    config->BaseDataFileName = services.baseDataFileName;
    hubObject->AddComponent<GooglePlayGamesHandler>()->settings = services.games;
    hubObject->AddComponent<LoginHandler>();
    auto* hub = hubObject->AddComponent<PluginManager>();
    hub->BaseDataURL = services.baseDataUrl;
    hub->CommonDataURL = services.commonDataUrl;
    hub->timeUrl = services.timeUrl;
    hub->isPotraitGame = services.isPotraitGame;
    hub->NextScene = nextScene;
    hub->toastPopUp = toast;

    // The ad adapter initialises the ad SDK when it is first enabled; the app-open manager comes
    // first, as the adapter hands it its ad unit.
    MobileAds::Configure(services.ads.sdk);
    GameObject* ads = GameObject::Create("AdmobHandler_Quorvel");
    ads->AddComponent<AppOpenAdManager>();
    auto* adapter = ads->AddComponent<AdmobHandler_Quorvel>();
    adapter->InterstitialAdID = services.ads.interstitialAdId;
    adapter->rewardedVideoAdID = services.ads.rewardedAdId;
    adapter->BannerAdId = services.ads.bannerAdId;
    adapter->AppOpenAdId = services.ads.appOpenAdId;
    Component::DontDestroyOnLoad(ads);
    hub->houseAdScene = "BaseScene";

    // The menu-ad picture's downloader, settled during start-up.
    GameObject* houseAds = GameObject::Create("QuorvelAdHandler");
    houseAds->AddComponent<QuorvelAdHandler_Quorvel>();
    // The video ad's clip, fetched in the background once the configuration is final.
    GameObject::Create("GifAdLoadingHandler")->AddComponent<GifAdLoadingHandler>();
}
