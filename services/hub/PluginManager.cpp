/*
 * Start-up runs as a chain of calls: OnEnable starts the connectivity probe, OnConnectivity
 * records the answer and starts the time request, the local save and the configuration load, and
 * OnServerDataLoaded passes on to the version check and LoadNextScene. The chain can pause at the
 * update dialog or at the menu-ad picture, and then waits for one of the public callbacks to call
 * back in. isInternetAvailable is the state these steps share, so it has to be set before any of
 * them runs. The later methods are thin forwards to handlers found through their static Instance
 * pointers, which are tested for null so that an absent service turns the call into a no-op.
 */
#include "services/hub/PluginManager.h"

#include "data/GameDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/net/WebRequest.h"
#include "services/hub/CommonData.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/InternetHandler.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/native/ToastPopupScript.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/GifAdLoadingHandler.h"
#include "services/promo/QuorvelAdHandler_Quorvel.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/GooglePlayGamesHandler.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Longest wait for the network time, in seconds; the local time is used after it.
constexpr double kTimeRequestLimitSeconds = 10.0;
// Largest time answer accepted, in bytes ("07-03-2021#18:05:09" and a line end).
constexpr long long kTimeAnswerMaxBytes = 256;

constexpr std::string_view kUpdateMessage = "Please Update The Game To Latest Version";
constexpr std::string_view kRateMessage = "Please Rate this game";

// A list missing from the configuration counts as an empty one, so no level matches it.
bool Contains(const std::optional<std::vector<int>>& list, int value)
{
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Accepts the text only when all of it is a decimal number: "07" gives 7, while "7a", " 7", "+7"
// and an empty text give nothing. A minus sign is accepted, so callers check the range themselves.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Keeps empty parts, so "1--2" split at '-' gives three parts with an empty middle one, and a text
// without the separator gives one part. The parts are views into the caller's text and are valid
// only as long as that text is.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle and start-up

void PluginManager::Awake()
{
    Instance = this;
    // The hub has to survive the scene change that LoadNextScene makes, since its state and its
    // running routines are used afterwards.
    DontDestroyOnLoad(gameObject());
    Debug::Log("Persistent data path: " + Application::persistentDataPath());
}

void PluginManager::OnDestroy()
{
    // Clears the pointer only if it still names this object, so destroying an older hub does not
    // unhook a newer one.
    if (Instance == this)
        Instance = nullptr;
}

void PluginManager::OnEnable()
{
    // OnEnable runs again whenever the component is re-enabled. Without this flag each time would
    // probe again and repeat the whole start-up chain.
    if (m_probeStarted)
        return;
    m_probeStarted = true;
    // The rest of start-up runs from the probe's callback. With no handler to probe, the hub takes
    // itself to be offline and goes on at once, so start-up does not hang.
    if (InternetHandler::Instance)
        StartCoroutine(InternetHandler::Instance->CheckInternetConnection([this](bool connected) { OnConnectivity(connected); }));
    else
        OnConnectivity(false);
}

void PluginManager::Update()
{
    lastShown += Time::deltaTime();
}

void PluginManager::OnConnectivity(bool isConnected)
{
    // Set first because HitServer, OnServerDataLoaded and CheckGameUpdatedVersion all branch on
    // it.
    isInternetAvailable = isConnected;
    Debug::Log(std::string("Service hub: ") + (isConnected ? "online" : "offline"));
    // Started but not awaited: the scene change does not wait for the network time, so
    // currentDateTime may still be DateTime::min() when the next scene begins.
    StartCoroutine(HitServer());
    if (GameDataHandler::Instance)
        GameDataHandler::Instance->NoInternetLoadGameData();
    // The cloud copy of the record, settled before the base scene leads on to the game.
    if (isConnected && GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->SignIn(GooglePlayGamesHandler::SignInType::CLOUD_DATA);
    // Offline there is nothing to download, so start-up goes straight on with whatever BaseData
    // already holds.
    if (isConnected)
        RequestingServerData();
    else
        OnServerDataLoaded();
}

void PluginManager::RequestingServerData()
{
    // The load runs as a routine of the configuration handler, not of the hub. Without that
    // handler the step counts as finished.
    if (ServerDataHandler::Instance)
        ServerDataHandler::Instance->StartCoroutine(ServerDataHandler::Instance->LoadServerData());
    else
        OnServerDataLoaded();
}

void PluginManager::OnServerDataLoaded()
{
    // Starts the count at a full delay instead of zero, so the time between ads counts as already
    // served. With a configured delay of 30, lastShown begins at 30 and Update adds each frame's
    // time to it.
    if (ServerDataHandler::Instance)
        lastShown = ServerDataHandler::Instance->BaseData.AdsDelay.AdToAdDelay;
    // The picture loads in the background, and the version check below does not wait for it.
    if (isInternetAvailable)
        StartCoroutine(loadExitGameTexture());
    CheckGameUpdatedVersion();
}

void PluginManager::CheckGameUpdatedVersion()
{
    ServerDataHandler* config = ServerDataHandler::Instance;
    // The dialog needs a configuration to compare with and the native handler to show it. If
    // either is missing, or the device is offline, start-up continues without a check.
    if (isInternetAvailable && config && QuorvelLibHandler_Quorvel::Instance) {
        const std::optional<Version>& version = config->BaseData.version;
        // Compares the version texts for equality, not for order: with "1.4" running, both "1.5"
        // and "1.3" in the configuration open the dialog. An absent armv7 value means no check.
        if (version && version->armv7 && *version->armv7 != Application::version()) {
            ShowUpdateVersionDailog();
            // Leaves without loading a scene, so start-up stands still until a later call such as
            // OnUpdateVersionCancel reaches LoadNextScene.
            return;
        }
    }
    LoadNextScene();
}

void PluginManager::ShowUpdateVersionDailog()
{
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->ShowAlertDialog(std::string(kUpdateMessage), "Update", "Cancel",
                                                             NativeDialogType::UPDATEPOPUP);
}

// This entry goes through the version check again, while the four below skip it. Calling several
// of them is harmless because LoadNextScene acts only on the first request that gets through.
void PluginManager::StartupInitializeTasks() { CheckGameUpdatedVersion(); }
void PluginManager::ContinueToGame() { LoadNextScene(); }
void PluginManager::OnAdmobInitialized() { LoadNextScene(); }
void PluginManager::OnQuorvelAdLoaded() { LoadNextScene(); }
void PluginManager::OnUpdateVersionCancel() { LoadNextScene(); }

void PluginManager::OnGifAdLoaded()
{
    if (GifAdLoadingHandler::Instance)
        GifAdLoadingHandler::Instance->isDownloaded = true;
}

void PluginManager::OnDataLoaded()
{
    if (FacebookHandler_Quorvel::Instance)
        FacebookHandler_Quorvel::Instance->Initialize();
}

void PluginManager::LoadNextScene()
{
    // Several start-up paths end here; the first one loads the next scene and the rest are ignored,
    // so the scene is never built twice.
    if (m_nextSceneRequested)
        return;
    // The video ad's clip follows the final configuration in the background; nothing waits for it.
    if (GifAdLoadingHandler::Instance)
        GifAdLoadingHandler::Instance->BeginOnce();
    // The menu-ad picture is settled first; its downloader comes back here when it is done.
    if (QuorvelAdHandler_Quorvel* houseAds = QuorvelAdHandler_Quorvel::Instance; houseAds && !houseAds->isIntialized) {
        // Returns before m_nextSceneRequested is set; otherwise the downloader's call back into
        // this method would be ignored and the game would stay on the boot scene. That second call
        // gets past this test only once isIntialized is true.
        houseAds->BeginOnce();
        return;
    }
    // Set before the scene load, so a trigger that arrives while the load is under way is already
    // turned away.
    m_nextSceneRequested = true;
    // Asks the platform for the present state and does not use the probe's earlier answer, as the
    // connection may have changed since then.
    if (Application::internetReachability() != NetworkReachability::NotReachable)
        OnDataLoaded();
    // The base scene shows the menu ad and then loads NextScene itself.
    SceneManager::LoadScene(houseAdScene.empty() ? NextScene : houseAdScene);
}

// ---------------------------------------------------------------------------------------------
// network time

Routine PluginManager::HitServer()
{
    // Offline the device's clock is taken at once, without a request that would have to run into
    // its time limit.
    if (!isInternetAvailable) {
        currentDateTime = DateTime::Now();
        co_return;
    }
    std::shared_ptr<WebRequest> request = WebRequest::Get(timeUrl, {.timeoutSeconds = kTimeRequestLimitSeconds, .maxBytes = kTimeAnswerMaxBytes});
    co_await request;
    std::optional<DateTime> parsed;
    // A failed request and an unreadable answer both leave parsed empty, and so both end in the
    // local time below.
    if (request->result() == WebRequest::Result::Success)
        parsed = StringToDateTime(request->text());
    if (!parsed)
        Debug::Log("Service hub: no network time (" + (request->error().empty() ? "unreadable answer" : request->error()) +
                   "), using the local time");
    currentDateTime = parsed.value_or(DateTime::Now());
    request->Dispose();
}

// For "07-03-2021#18:05:09" and a line end, the end is trimmed, '#' gives "07-03-2021" and
// "18:05:09", and fields becomes 7, 3, 2021, 18, 5, 9. Any deviation gives an empty result and
// never a partly filled date.
std::optional<DateTime> PluginManager::StringToDateTime(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const std::vector<std::string_view> halves = Split(text, '#');
    if (halves.size() != 2)
        return std::nullopt;
    const std::vector<std::string_view> date = Split(halves[0], '-');
    const std::vector<std::string_view> time = Split(halves[1], ':');
    if (date.size() != 3 || time.size() != 3)
        return std::nullopt;
    int fields[6] = {};
    // One pass reads a date part and a time part together: the date goes to fields 0 to 2, the
    // time to fields 3 to 5.
    for (int i = 0; i < 3; ++i) {
        const auto d = ParseInt(date[static_cast<std::size_t>(i)]);
        const auto t = ParseInt(time[static_cast<std::size_t>(i)]);
        if (!d || !t)
            return std::nullopt;
        fields[i] = *d;
        fields[3 + i] = *t;
    }
    // The names follow the order of the text, day first. Swapping day and month here would still
    // accept many dates, but as the wrong day.
    const auto [day, month, year, hours, minutes, seconds] = fields;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows the length of each month, so 31-02-2021 is refused, and 29-02 passes only in a
    // leap year. Zero and negative days and months are tested on the signed values, because the
    // casts above lose the sign. A seconds value of 60 is refused too.
    if (month < 1 || day < 1 || !ymd.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59)
        return std::nullopt;
    return DateTime::FromFields(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hours, minutes, seconds);
}

DateTime PluginManager::CurrentDateTime() const
{
    return currentDateTime.PlusSeconds(Time::realtimeSinceStartup());
}

// ---------------------------------------------------------------------------------------------
// facade

void PluginManager::ShowToast(const std::string& msg)
{
    // With a toast panel the text is handed over first and the panel shown second, so it does not
    // appear with the previous message. The native toast is used only when no panel is set, not
    // when one of the panel's two scripts is absent.
    if (toastPopUp) {
        if (BridgeManager_Quorvel::Instance)
            BridgeManager_Quorvel::Instance->ToastContent(msg);
        if (ToastPopupScript::Instance)
            ToastPopupScript::Instance->ShowToast();
    } else if (QuorvelLibHandler_Quorvel::Instance) {
        QuorvelLibHandler_Quorvel::Instance->ShowToast(msg);
    }
}

Routine PluginManager::ShowDelayToast(float Delaytime, std::string msg)
{
    // The hub may be destroyed during the wait, so Instance is read only afterwards. msg is taken
    // by value because the routine outlives the call that created it, and with it a caller's
    // temporary string.
    co_await WaitForSeconds{Delaytime};
    if (Instance)
        Instance->ShowToast(msg);
}

void PluginManager::ShowLoading()
{
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->ShowLoading();
}

void PluginManager::DismissLoading()
{
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->DismissLoading();
}

void PluginManager::NativeShare(::NativeShare kind)
{
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->NativeSharing(kind);
}

void PluginManager::ShowSharePopUp()
{
    ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !QuorvelLibHandler_Quorvel::Instance)
        return;
    // A configuration without a message still opens the dialog, with an empty text.
    QuorvelLibHandler_Quorvel::Instance->ShowAlertDialog(config->BaseData.SharePopUp.message.value_or(""), "Share",
                                                         "Cancel", NativeDialogType::SHAREPOPUP);
}

void PluginManager::ShowSharePopUp(int levelNumber)
{
    // Shows the dialog only after the levels the configuration lists: with 5, 8 and 9 listed,
    // level 8 opens it and level 7 does not.
    if (ServerDataHandler::Instance && Contains(ServerDataHandler::Instance->BaseData.SharePopUp.levelNumbers, levelNumber))
        ShowSharePopUp();
}

void PluginManager::ShowRatePopUp()
{
    if (!ServerDataHandler::Instance || !QuorvelLibHandler_Quorvel::Instance)
        return;
    QuorvelLibHandler_Quorvel::Instance->ShowAlertDialog(std::string(kRateMessage), "Rate US", "Cancel",
                                                         NativeDialogType::RATEPOPUP);
}

void PluginManager::ShowRatePopUp(int levelNumber)
{
    ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config)
        return;
    const ::RatePopUp& rate = config->BaseData.RatePopUp;
    const bool rated = GameDataHandler::Instance && GameDataHandler::Instance->GameData &&
                       GameDataHandler::Instance->GameData->isRated;
    // Without a saved record, rated above is false as well, so this separate test is what keeps a
    // player whose rating state is unknown from being asked.
    const bool recordExists = GameDataHandler::Instance && GameDataHandler::Instance->GameData;
    if (rate.isEnabled && Contains(rate.levelNumbers, levelNumber) && recordExists && !rated)
        ShowRatePopUp();
}

bool PluginManager::IsRated() const
{
    // Reads a stored preference, which is separate from the isRated flag of the saved record that
    // ShowRatePopUp(int) goes by. The key's presence alone counts, whatever its value.
    return Preferences::HasKey("RATED");
}

void PluginManager::RateUS()
{
    Application::OpenURL(std::string(kStoreDetails) + Application::identifier());
}

void PluginManager::UpdateFromStore()
{
    // Only a link that really opened has a return to wait for. Otherwise the return is reported at
    // once, so that the update dialog does not stay pending.
    if (Application::OpenURL(std::string(kStoreDetails) + Application::identifier()))
        StartCoroutine(WaitForReturnFromStore());
    else if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->OnReturnToForeground();
}

Routine PluginManager::WaitForReturnFromStore()
{
    // A return by way of the background (a minimised window restored) ends the update dialog too.
    const auto dialogDone = [] {
        // The dialog counts as finished when its handler is gone or is no longer showing an update
        // dialog. Both waits test this, so the routine ends early if something else closed it.
        return !QuorvelLibHandler_Quorvel::Instance ||
               QuorvelLibHandler_Quorvel::Instance->nativeDialogType != NativeDialogType::UPDATEPOPUP;
    };
    const double until = Application::secondsSinceLaunch() + kBrowserFocusSeconds;
    // Ends on whichever comes first: the dialog is finished, the browser takes the focus, or five
    // seconds pass with the focus still here.
    co_await WaitUntil{[&] { return dialogDone() || !Application::hasFocus() || Application::secondsSinceLaunch() >= until; }};
    // Once the focus is lost there is no time limit, as the player may stay in the store for any
    // length of time. If it was never lost, this wait is skipped and the return is reported below.
    if (!Application::hasFocus())
        co_await WaitUntil{[&] { return dialogDone() || Application::hasFocus(); }};
    // Tested again because either wait may have ended through the dialog itself, and a second
    // report must not follow. A false dialogDone() also means that Instance is not null, so the
    // call needs no test of its own.
    if (!dialogDone())
        QuorvelLibHandler_Quorvel::Instance->OnReturnToForeground();
}

std::string PluginManager::MoreGamesLink(std::string_view value)
{
    // The dot decides: "com.tiltrider.offroad" is taken as a package and gets its details page,
    // while "Tiltrider" is taken as a publisher and gets a search for its games.
    if (value.find('.') != std::string_view::npos)
        return std::string(kStoreDetails) + std::string(value);
    return std::string(kStoreSearch) + std::string(value);
}

void PluginManager::MoreGames()
{
    ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config)
        return;
    const std::optional<std::string>& value = config->BaseData.MoreGames;
    // A missing value and an empty one are treated alike, and the player is told. A malformed
    // value further down is only logged.
    if (!value || value->empty()) {
        ShowToast(std::string(kNotAvailableYet));
        return;
    }
    // A configured value only becomes a store link when it is a plain package or publisher name.
    if (!QuorvelLibHandler_Quorvel::IsStoreName(*value)) {
        Debug::LogWarning("Service hub: the more-games value is not a package or publisher name: " + *value);
        return;
    }
    Application::OpenURL(MoreGamesLink(*value));
}

void PluginManager::ExitPage()
{
    if (BridgeManager_Quorvel::Instance)
        BridgeManager_Quorvel::Instance->ShowExitPage();
}

void PluginManager::ShowLeaderboard()
{
    // There is no separate call to open the board: the request goes out as a sign-in whose type
    // names what was wanted. The achievements page works the same way.
    if (GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->SignIn(GooglePlayGamesHandler::SignInType::LEADERBOARD);
}

void PluginManager::ShowAcheivments()
{
    if (GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->SignIn(GooglePlayGamesHandler::SignInType::ACHEIVMENTS);
}

void PluginManager::UnlockAchievment(const std::string& id)
{
    if (GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->ReportProgress(id, 100.0);
}

void PluginManager::PushScoreToLeaderboard(const std::string& id, std::int64_t score)
{
    if (GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->ReportScore(id, score);
}

void PluginManager::GoogleSignIn()
{
    GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance;
    if (!games)
        return;
    // One button serves both directions, so the handler's present state decides between signing
    // out and signing in. GoogleSignInOnStart only ever signs in.
    if (games->isSignIn)
        games->Logout();
    else
        games->SignIn(GooglePlayGamesHandler::SignInType::NONE);
}

void PluginManager::GoogleSignInOnStart()
{
    if (GooglePlayGamesHandler::Instance)
        GooglePlayGamesHandler::Instance->SignIn(GooglePlayGamesHandler::SignInType::NONE);
}

void PluginManager::SetReachedPage(AnalyticsHandler_Quorvel::Page page)
{
    // An event reported while the analytics facade is absent is dropped, not queued. The same
    // holds for the three overloads below.
    if (AnalyticsHandler_Quorvel::Instance)
        AnalyticsHandler_Quorvel::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(AnalyticsHandler_Quorvel::Page page, int levelNo)
{
    if (AnalyticsHandler_Quorvel::Instance)
        AnalyticsHandler_Quorvel::Instance->SetReachedPage(page, levelNo);
}

void PluginManager::SetReachedPage(std::string_view page)
{
    if (AnalyticsHandler_Quorvel::Instance)
        AnalyticsHandler_Quorvel::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(std::string_view page, int levelNo)
{
    if (AnalyticsHandler_Quorvel::Instance)
        AnalyticsHandler_Quorvel::Instance->SetReachedPage(page, levelNo);
}

void PluginManager::OnSignIn(bool signedIn)
{
    if (BridgeManager_Quorvel::Instance)
        BridgeManager_Quorvel::Instance->OnSignInEvent(signedIn);
}

void PluginManager::OnSignOut(bool signedOut)
{
    if (BridgeManager_Quorvel::Instance)
        BridgeManager_Quorvel::Instance->OnSignInEvent(signedOut);
}

// ---------------------------------------------------------------------------------------------
// configuration helpers

Routine PluginManager::loadExitGameTexture()
{
    ServerDataHandler* config = ServerDataHandler::Instance;
    // Leaves gameExitTexture as it is when the configuration names no picture.
    if (!config || !config->BaseData.ExitGame || !config->BaseData.ExitGame->gameLink)
        co_return;
    // A picture named by the downloaded configuration: checked as every house-ad picture is, and
    // a failed one leaves the last good picture, which the exit page shows instead.
    const std::filesystem::path file = PromoMedia::DataFile(kExitPictureFile);
    // The download can finish after the hub is destroyed, so the callback holds a handle and tests
    // it instead of capturing this.
    Handle<PluginManager> self(this);
    std::function<void(bool)> done = [self, file](bool placed) {
        PluginManager* hub = self.Get();
        // After a failed download the file already on disk is used if it passes the check, where
        // an empty result means that nothing is wrong with it. If that fails too, the path stays
        // unset.
        if (hub && (placed || PromoMedia::CheckPicture(file).empty()))
            hub->gameExitTexture = file.string();
    };
    Routine download = PromoMedia::DownloadPicture(*config->BaseData.ExitGame->gameLink, file, std::move(done));
    co_await std::move(download);
}

void PluginManager::CreateDefaultServerJSON() const
{
    ::CommonData common;
    // One list feeds several sample fields: the whole list for the excluded ads and the mini
    // games, the first entry for the house ad, the second for MoreGames.
    const std::vector<std::string> packages = {"com.tiltrider.hillclimb", "com.tiltrider.offroad",
                                               "com.tiltrider.stunts"};
    // Designated initialisers must follow the order in which the struct declares its members, so
    // reordering those structs means reordering these blocks as well.
    common.MenuAd = ::MenuAd{.excludeMenuAds = packages,
                             .QuorvelAd = Quorvel{.Landscape_Link = "https://assets.example.com/ads/menu_ad.jpg",
                                                  .Portrait_Link = "https://assets.example.com/ads/menu_ad.jpg",
                                                  .PackageName = packages[0]}};
    common.ExitPage = ::ExitPage{.Landscape_Link = "https://assets.example.com/exit/index.html",
                                 .Portrait_Link = "https://assets.example.com/exit/index.html"};
    common.MoreGames = packages[1];
    common.MiniMoreGames = ::MiniMoreGames{.isEnabled = false, .folderLocation = "https://assets.example.com/icons/",
                                           .miniGamesPkg = packages, .version = 0};

    ::BaseData base;
    base.InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    base.RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    base.MenuAds = std::vector<ADS>{ADS::ADMOB, ADS::QUORVEL};
    base.VideoAds = std::vector<ADS>{ADS::VUNGLE, ADS::UNITY, ADS::ADMOB};
    // Copies of the list just built, so VideoAds has to be filled before these two lines.
    base.RewardVideoAds = base.VideoAds;
    base.InterstitialAds = base.VideoAds;
    base.Share = ::Share{.FacebookShare = "https://www.example.com/tiltrider/facebook",
                         .WhatsAppShare = "https://www.example.com/tiltrider/whatsapp",
                         .TwitterShare = "https://www.example.com/tiltrider/twitter"};
    base.RatePopUp = ::RatePopUp{.isEnabled = false, .levelNumbers = std::vector<int>{3, 7, 10},
                                 .message = "Tiltrider&#10;Please Rate us!", .Coins = 100, .isNotNowButton = false};
    base.SharePopUp = ::SharePopUp{.levelNumbers = std::vector<int>{5, 8, 9},
                                   .message = "Tiltrider&#10;Please Share!", .Coins = 100};
    base.AdsDelay = ::AdsDelay{.AdToAdDelay = 30.0f, .LevelCompletedDelay = 1.0f, .LevelFailedDelay = 1.0f};
    // Logged at error level, though nothing has failed. The two documents are separate entries.
    Debug::LogError(JsonUtility::ToJson(common));
    Debug::LogError(JsonUtility::ToJson(base));
}
