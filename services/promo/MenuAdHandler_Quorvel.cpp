#include "services/promo/MenuAdHandler_Quorvel.h"

#include "data/GameDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/ads/AdmobHandler_Quorvel.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/MainThread.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/promo/Dummy.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/QuorvelAdHandler_Quorvel.h"
#include "services/social/GooglePlayGamesHandler.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kBaseSceneIndex = 1;
constexpr const char* kBaseSceneName = "BaseScene";

std::string AdvertisedPackage()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->CommonData.MenuAd || !config->CommonData.MenuAd->QuorvelAd)
        return {};
    return config->CommonData.MenuAd->QuorvelAd->PackageName.value_or("");
}

} // namespace

void MenuAdHandler_Quorvel::Awake()
{
    Instance = this;
}

void MenuAdHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void MenuAdHandler_Quorvel::Start()
{
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        LoadGameScene();
    else
        LoadMenuAd();
}

void MenuAdHandler_Quorvel::LoadMenuAd()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const std::vector<ADS> networks = config ? config->BaseData.MenuAds.value_or(std::vector<ADS>{}) : std::vector<ADS>{};
    bool excluded = true;
    if (config && config->CommonData.MenuAd) {
        const auto& list = config->CommonData.MenuAd->excludeMenuAds;
        excluded = list && std::find(list->begin(), list->end(), Application::identifier()) != list->end();
    }
    if ((config && !excluded && !isAdLoaded) || (!networks.empty() && networks.front() == ADS::ADMOB)) {
        TotalAdsCount = static_cast<int>(networks.size());
        LoadAd(PresentAdIndex);
        return;
    }
    GoOnOffline();
}

void MenuAdHandler_Quorvel::LoadAd(int /*AdIndex*/)
{
    // No menu ad to show (an empty list, or a configuration that never came) is no reason to keep
    // the player on a blank base scene: the way on is the game, as for NONE.
    if (PresentAdIndex >= TotalAdsCount || !ServerDataHandler::Instance) {
        Debug::Log("House ads: no menu ad to show; going on to the game");
        LoadGameScene();
        return;
    }
    switch ((*ServerDataHandler::Instance->BaseData.MenuAds)[static_cast<std::size_t>(PresentAdIndex)]) {
    case ADS::NONE:
        LoadGameScene();
        break;
    case ADS::ADMOB: {
        if (SceneManager::GetActiveScene().buildIndex != kBaseSceneIndex)
            break;
        // With no interstitial ready (none, or one still loading, which the hub would not show)
        // the way on is the game; a shown one leads on when it closes (the ad adapter's
        // OnAdCloseMainThread).
        PluginManager* hub = PluginManager::Instance;
        const AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance;
        const bool ready = hub && hub->LoadedAd == ADS::ADMOB && adapter && adapter->interstitial &&
                           adapter->interstitial->IsLoaded();
        if (!ready) {
            LoadGameScene();
            break;
        }
        hub->ShowInterstialAd();
        isAdLoaded = true;
        break;
    }
    case ADS::QUORVEL:
        StartCoroutine(LoadQuorvelAd());
        isAdLoaded = true;
        break;
    default:
        Debug::Log("House ads: the menu ad's network is unknown; going on to the game");
        LoadGameScene();
        break;
    }
}

Routine MenuAdHandler_Quorvel::LoadQuorvelAd()
{
    const std::filesystem::path file = PromoMedia::DataFile(QuorvelAdHandler_Quorvel::kPictureFile);
    const std::string package = AdvertisedPackage();
    const bool installed = QuorvelLibHandler_Quorvel::Instance && !package.empty() &&
                           QuorvelLibHandler_Quorvel::Instance->IsGameAlreadyInstalled(package);
    std::error_code ec;
    // A picture that fails the checks counts as none: the game goes on without a menu ad.
    const std::string why = std::filesystem::exists(file, ec) ? PromoMedia::CheckPicture(file) : "missing";
    if (!why.empty() || installed) {
        if (why != "missing" && !why.empty())
            Debug::LogWarning("House ads: menu-ad picture not shown: " + why);
        MainThread::Call([] {
            if (Instance)
                Instance->GoOnOffline();
        });
    } else {
        const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
        menuAdTexture = portrait ? std::make_shared<Texture2D>(338, 600) : std::make_shared<Texture2D>(600, 372);
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        menuAdTexture->LoadImage(bytes);
        if (menuAd)
            menuAd->texture = TextureRef{.name = file.string()};
        if (MenuAd)
            MenuAd->SetActive(true);
    }
    co_await NextFrame{};
}

void MenuAdHandler_Quorvel::LoadGameScene()
{
    PluginManager* hub = PluginManager::Instance;
    // Close after a return to the foreground may follow a way on already taken.
    if (!hub || m_leaving)
        return;
    // The cloud save settles the record before the game starts on it.
    if (const GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance; games && games->CloudStepUnderWay()) {
        if (!m_waitingForCloud) {
            m_waitingForCloud = true;
            StartCoroutine(WaitForCloudSave());
        }
        return;
    }
    m_leaving = true;
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const GameDataHandler* record = GameDataHandler::Instance;
    if (hub->isInternetAvailable && config && config->CommonData.MiniMoreGames && record && record->GameData &&
        QuorvelAdHandler_Quorvel::Instance) {
        const ::GameData& data = *record->GameData;
        const bool newVersion = config->CommonData.MiniMoreGames->version != data.miniMoregamesVersion;
        // A record adopted from the cloud names games whose pictures were downloaded on another
        // device: the same version is fetched again when this one lacks any of its files.
        const bool filesMissing = !newVersion && data.miniMoregames &&
                                  !DownloadMiniGamesTask::FilesPresent(data.miniMoregames->size());
        if (filesMissing)
            Debug::Log("More games: the player record names games whose pictures are not on this device; downloading them");
        if (newVersion || filesMissing)
            QuorvelAdHandler_Quorvel::Instance->StartCoroutine(QuorvelAdHandler_Quorvel::Instance->DownloadMiniMoreGames());
    }
    // A build whose next scene is this scene itself would load it forever: it hands over to the
    // menu as the hand-over scene does.
    if (hub->NextScene == SceneManager::GetActiveScene().name) {
        gameObject()->AddComponent<Dummy>();
        return;
    }
    SceneManager::LoadSceneAsync(hub->NextScene);
}

Routine MenuAdHandler_Quorvel::WaitForCloudSave()
{
    // Wall-clock time: the server is slow in real time, however the game's clock steps.
    double waitedSeconds = 0.0;
    double last = Application::secondsSinceLaunch();
    for (;;) {
        GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance;
        if (!games || !games->CloudStepUnderWay())
            break;
        const double now = Application::secondsSinceLaunch();
        // A player choosing an account is no server late to answer: that time does not count.
        if (!games->sdk()->accountChooserShown())
            waitedSeconds += now - last;
        last = now;
        if (waitedSeconds >= games->settings.cloudWaitSeconds) {
            games->AbandonCloudStep();
            break;
        }
        co_await NextFrame{};
    }
    m_waitingForCloud = false;
    LoadGameScene();
}

void MenuAdHandler_Quorvel::OnAdClick()
{
    const std::string package = AdvertisedPackage();
    if (!QuorvelLibHandler_Quorvel::IsStoreName(package)) {
        Debug::LogWarning("House ads: the advertised package is not a store name: " + package);
        return;
    }
    Application::OpenURL(std::string(PluginManager::kStoreDetails) + package);
}

void MenuAdHandler_Quorvel::Close()
{
    if (GameDataHandler::Instance)
        GameDataHandler::Instance->NoInternetLoadGameData();
    LoadGameScene();
    DisableMenuAd();
}

void MenuAdHandler_Quorvel::DisableMenuAd()
{
    if (MenuAd)
        MenuAd->SetActive(false);
}

Routine MenuAdHandler_Quorvel::Download(std::string /*assetPackName*/)
{
    co_await NextFrame{};
    LoadGameScene();
}

Routine MenuAdHandler_Quorvel::loadScene(std::string SceneName)
{
    co_await NextFrame{};
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(SceneName);
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (progressBar)
            progressBar->SetFillAmount(load->progress());
        if (progressText)
            progressText->text = "Loading..." + std::to_string(static_cast<int>(load->progress() * 100.0f)) + "%";
        if (load->progress() >= 0.9f)
            load->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

void MenuAdHandler_Quorvel::ShowInterstitial()
{
    if (PluginManager::Instance)
        PluginManager::Instance->ShowLevelCompletedInterstitialAd();
}

void MenuAdHandler_Quorvel::ShowRewardedVideo()
{
    if (PluginManager::Instance)
        PluginManager::Instance->ShowRewardedVideoAd();
}

void MenuAdHandler_Quorvel::RequestInterstitial()
{
    if (PluginManager::Instance)
        PluginManager::Instance->RequestInterstitial();
}

void MenuAdHandler_Quorvel::Purchase()
{
    if (PluginManager::Instance)
        PluginManager::Instance->NativeShare(NativeShare::COMMON);
}

void MenuAdHandler_Quorvel::OnApplicationPause(bool paused)
{
    // Back from the store page or a full-screen ad: the base scene leaves for the game.
    if (!paused && SceneManager::GetActiveScene().name == kBaseSceneName && menuAdShown())
        Close();
}

void MenuAdHandler_Quorvel::GoOnOffline()
{
    if (GameDataHandler::Instance)
        GameDataHandler::Instance->NoInternetLoadGameData();
    LoadGameScene();
}

bool MenuAdHandler_Quorvel::menuAdShown() const
{
    return MenuAd && MenuAd->activeSelf();
}
