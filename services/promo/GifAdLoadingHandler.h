#pragma once
// The video house ad's downloader. Created in the boot scene and kept for the run: once the
// configuration is final it decides whether today's clip must be fetched (at most once a calendar
// day, and again whenever the advertised game changes), fetches it into the data folder, and
// tells the hub when a clip may be played.

#include "platform/core/Component.h"
#include "services/hub/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

class GifAdLoadingHandler : public Component {
public:
    static inline GifAdLoadingHandler* Instance = nullptr;

    // The data folder's video file and the preference keys of the daily rule.
    static constexpr std::string_view kVideoFile = "/quorvel_gif_ad.mp4";
    static constexpr std::string_view kLastDownloadKey = "gif_last_download_time";
    static constexpr std::string_view kPreviousPackageKey = "previous_gif_pkg";

    // state
    bool isDownloaded = false;  // a clip may be played (set through the hub's OnGifAdLoaded)

    // The daily rule: the stored package and date text against the configured package, today.
    // True when the clip must be downloaded. The date is read as a general date text; one that
    // does not read downloads again.
    static bool NeedsDownload(const std::optional<std::string>& previousPackage,
                              const std::optional<std::string>& lastDownload, std::string_view package,
                              DateTime today);

    // Starts DownloadGifAd once; the hub calls it when it leaves the boot scene.
    void BeginOnce();
    Routine DownloadGifAd();
    void DownLoadAd();

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_started = false;
};
