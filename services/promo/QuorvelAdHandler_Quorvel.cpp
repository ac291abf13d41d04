#include "services/promo/QuorvelAdHandler_Quorvel.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/PreferenceStore.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/promo/HouseAdDate.h"
#include "services/promo/PromoMedia.h"

namespace {

// Null when the configuration, its menu ad or the ad's own entry is absent, so callers test one
// pointer. It points into the live configuration: use it at once and do not keep it over a
// co_await.
const Quorvel* ConfiguredAd()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->CommonData.MenuAd || !config->CommonData.MenuAd->QuorvelAd)
        return nullptr;
    return &*config->CommonData.MenuAd->QuorvelAd;
}

// Keeps a missing key apart from a stored empty text. NeedsDownload takes the first as never
// downloaded, while an empty stored package can still match an ad without a package name.
std::optional<std::string> Stored(std::string_view key)
{
    if (!Preferences::HasKey(key))
        return std::nullopt;
    return Preferences::GetString(key);
}

} // namespace

void QuorvelAdHandler_Quorvel::Awake()
{
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void QuorvelAdHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// With an unchanged package, a picture stored yesterday is one day old and is fetched again, while
// one stored today is kept. A changed package downloads whatever the date says.
bool QuorvelAdHandler_Quorvel::NeedsDownload(const std::optional<std::string>& previousPackage,
                                             const std::optional<std::string>& lastDownload,
                                             std::string_view package, DateTime today)
{
    if (!previousPackage || *previousPackage != package || !lastDownload)
        return true;
    const std::optional<DateTime> last = HouseAdDate::ParseStored(*lastDownload);
    if (!last)
        return true;
    return HouseAdDate::DaysBetween(*last, today) >= 1.0;
}

std::string QuorvelAdHandler_Quorvel::PictureLink(const Quorvel& ad, bool portrait)
{
    return PromoMedia::PlainHttp((portrait ? ad.Portrait_Link : ad.Landscape_Link).value_or(""));
}

void QuorvelAdHandler_Quorvel::BeginOnce()
{
    // The flag is set before the coroutine starts, so a second call does nothing even while the
    // first is still running.
    if (m_started)
        return;
    m_started = true;
    StartCoroutine(Initialize());
}

// Without a configured ad the package is empty text and still goes through the rule. If that asks
// for a download, DownLoadAd finds no link and finishes at once.
Routine QuorvelAdHandler_Quorvel::Initialize()
{
    const Quorvel* ad = ConfiguredAd();
    const std::string package = ad ? ad->PackageName.value_or("") : std::string();
    // Today's picture, when it is gone or no longer reads (cut short, overwritten), is fetched again.
    const bool unusable = !PromoMedia::CheckPicture(PromoMedia::DataFile(kPictureFile)).empty();
    if (unusable || NeedsDownload(Stored(kPreviousPackageKey), Stored(kLastDownloadKey), package, HouseAdDate::Today()))
        DownLoadAd();
    else
        Finish();
    // The decision above does not wait for this; the body needs a co_await to be a coroutine at
    // all.
    co_await NextFrame{};
}

void QuorvelAdHandler_Quorvel::DownLoadAd()
{
    const Quorvel* ad = ConfiguredAd();
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    const std::string link = ad ? PictureLink(*ad, portrait) : std::string();
    if (PromoMedia::Offline() || link.empty()) {
        Finish();
        return;
    }
    StartCoroutine(PromoMedia::DownloadPicture(link, PromoMedia::DataFile(kPictureFile), [](bool placed) {
        QuorvelAdHandler_Quorvel* self = Instance;
        if (!self)
            return;
        if (placed) {
            const Quorvel* current = ConfiguredAd();
            Preferences::SetString(kLastDownloadKey, HouseAdDate::Format(HouseAdDate::Today()));
            Preferences::SetString(kPreviousPackageKey, current ? current->PackageName.value_or("") : "");
            Preferences::Save();
        }
        // A failed download keeps the old picture and the stored keys, and start-up goes on all
        // the same: the game never waits at the first scene for a house ad.
        self->Finish();
    }));
    StartCoroutine(StopWaitingAfterABound());
}

Routine QuorvelAdHandler_Quorvel::StopWaitingAfterABound()
{
    // Started 2.0 seconds after launch, the wait ends at 5.0 at the latest.
    const double until = Application::secondsSinceLaunch() + kStartUpWaitSeconds;
    co_await WaitUntil{[this, until] { return isIntialized || Application::secondsSinceLaunch() >= until; }};
    // Either condition may have ended the wait, so the flag is read again to tell a finished step
    // from an expired bound.
    if (isIntialized)
        co_return;
    Debug::Log("House ads: the menu-ad picture is late; start-up goes on without it");
    Finish();
}

void QuorvelAdHandler_Quorvel::Finish()
{
    // The picture's answer may still come after start-up stopped waiting for it.
    if (isIntialized)
        return;
    // Set before the hub is called, so a call that leads back into Finish from there returns at
    // once.
    isIntialized = true;
    if (PluginManager::Instance)
        PluginManager::Instance->OnQuorvelAdLoaded();
}

Routine QuorvelAdHandler_Quorvel::DownloadMiniMoreGames()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->CommonData.MiniMoreGames || !config->CommonData.MiniMoreGames->miniGamesPkg)
        co_return;
    // A copy, because the loop is suspended at each co_await and the package references must stay
    // valid until it resumes.
    const ::MiniMoreGames games = *config->CommonData.MiniMoreGames;
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    const std::string folder = games.folderLocation.value_or("");
    for (std::size_t i = 0; i < games.miniGamesPkg->size(); ++i) {
        const std::string& package = (*games.miniGamesPkg)[i];
        const std::string name = DownloadMiniGamesTask::ShortName(package);
        // For the short name "abc" this asks for "abc.jpg" in portrait or "abc_L.jpg" in
        // landscape, and "abc_I.png" as the icon.
        co_await DownloadNewImage(PromoMedia::PlainHttp(folder + name + (portrait ? ".jpg" : "_L.jpg")),
                                  PromoMedia::PlainHttp(folder + name + "_I.png"), package, static_cast<int>(i));
    }
}

// The texts are taken by value since the coroutine's own copies outlive the caller's temporaries.
Routine QuorvelAdHandler_Quorvel::DownloadNewImage(std::string link, std::string icon, std::string pkg, int fileIndex)
{
    DownloadMiniGamesTask task(*this, std::move(link), std::move(icon), std::move(pkg), fileIndex);
    co_await NextFrame{};
}
