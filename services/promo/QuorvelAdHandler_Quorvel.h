#pragma once
// The menu-ad picture's downloader. Created in the boot scene and kept for the run: during
// start-up it decides whether today's picture must be fetched (at most once a calendar day, and
// again whenever the advertised game changes), fetches it into the data folder, and then lets
// the hub go on to the next scene.

#include "platform/core/Component.h"
#include "services/hub/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

struct Quorvel;

class QuorvelAdHandler_Quorvel : public Component {
public:
    static inline QuorvelAdHandler_Quorvel* Instance = nullptr;

    // The data folder's picture file and the preference keys of the daily rule.
    static constexpr std::string_view kPictureFile = "/quorvel_ad.jpg";
    static constexpr std::string_view kLastDownloadKey = "last_download_time";
    static constexpr std::string_view kPreviousPackageKey = "previous_pkg";
    // How long start-up waits for the picture, in wall-clock seconds (a slow server is slow in
    // real time, whatever the game's clock does). A later picture is still kept for the next time.
    static constexpr double kStartUpWaitSeconds = 3.0;

    // state
    bool isIntialized = false;  // the picture step of this run is over (downloaded, skipped, failed or offline)

    // The daily rule: the stored package and date text against the configured package, today.
    // True when the picture must be downloaded. A stored date that cannot be read downloads again.
    static bool NeedsDownload(const std::optional<std::string>& previousPackage,
                              const std::optional<std::string>& lastDownload, std::string_view package,
                              DateTime today);
    // The link of the configured picture for this orientation, "https" turned into "http".
    static std::string PictureLink(const Quorvel& ad, bool portrait);

    // Starts Initialize once; the hub calls it before it leaves the boot scene.
    void BeginOnce();
    Routine Initialize();
    void DownLoadAd();
    // The more-games pictures and icons of the configured list, all at once.
    Routine DownloadMiniMoreGames();
    Routine DownloadNewImage(std::string link, std::string icon, std::string pkg, int fileIndex);

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    void Finish();
    Routine StopWaitingAfterABound();

    bool m_started = false;
};
