#include "services/promo/GifAdLoadingHandler.h"

#include "platform/core/Application.h"
#include "platform/core/PreferenceStore.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/promo/HouseAdDate.h"
#include "services/promo/PromoMedia.h"

namespace {

const GifAd* ConfiguredAd()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    return config && config->CommonData.GifAd ? &*config->CommonData.GifAd : nullptr;
}

std::string ConfiguredPackage()
{
    const GifAd* ad = ConfiguredAd();
    return ad ? ad->gamePackage.value_or("") : std::string();
}

std::optional<std::string> Stored(std::string_view key)
{
    if (!Preferences::HasKey(key))
        return std::nullopt;
    return Preferences::GetString(key);
}

void Loaded()
{
    if (PluginManager::Instance)
        PluginManager::Instance->OnGifAdLoaded();
}

} // namespace

void GifAdLoadingHandler::Awake()
{
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void GifAdLoadingHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

bool GifAdLoadingHandler::NeedsDownload(const std::optional<std::string>& previousPackage,
                                        const std::optional<std::string>& lastDownload, std::string_view package,
                                        DateTime today)
{
    if (!previousPackage || *previousPackage != package || !lastDownload)
        return true;
    const std::optional<DateTime> last = HouseAdDate::ParseGeneral(*lastDownload);
    if (!last)
        return true;
    return HouseAdDate::DaysBetween(*last, today) >= 1.0;
}

void GifAdLoadingHandler::BeginOnce()
{
    if (m_started)
        return;
    m_started = true;
    StartCoroutine(DownloadGifAd());
}

Routine GifAdLoadingHandler::DownloadGifAd()
{
    if (NeedsDownload(Stored(kPreviousPackageKey), Stored(kLastDownloadKey), ConfiguredPackage(), HouseAdDate::Today()))
        DownLoadAd();
    else
        Loaded();
    co_await NextFrame{};
}

void GifAdLoadingHandler::DownLoadAd()
{
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        // Offline the step counts as done: a clip of an earlier day may still be played.
        Loaded();
        return;
    }
    // The video's link is used as configured ("https" stays https).
    const GifAd* ad = ConfiguredAd();
    const std::string link = ad ? ad->gameGifLink.value_or("") : std::string();
    if (link.empty())
        return;
    StartCoroutine(PromoMedia::DownloadVideo(link, PromoMedia::DataFile(kVideoFile), [](bool placed) {
        // A failed download keeps the old clip and the stored keys, and tells no one.
        if (!placed || !Instance)
            return;
        Preferences::SetString(kLastDownloadKey, HouseAdDate::Format(HouseAdDate::Today()));
        Preferences::SetString(kPreviousPackageKey, ConfiguredPackage());
        Preferences::Save();
        Loaded();
    }));
}
