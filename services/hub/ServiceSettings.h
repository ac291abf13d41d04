#pragma once
// The per-build values of the service layer, from the build settings: every address of the
// makers' services, the packed copy of the configuration, and the boot scene's BaseData and
// CommonData. The game's default addresses are on the local machine, where nothing answers
// unless the local service server runs; --services points them all at another origin.

#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/SocialSettings.h"
#include "platform/serialization/JsonUtility.h"
#include "services/hub/BaseData.h"
#include "services/hub/CommonData.h"
#include "services/social/GPGSIds.h"

#include <string>
#include <string_view>

// The ad units of the build and how the ad SDK of this platform answers for them.
struct AdSettings {
    std::string interstitialAdId;
    std::string rewardedAdId;
    std::string bannerAdId;
    std::string appOpenAdId;
    AdSdkSettings sdk;
};

struct ServiceSettings {
    std::string baseDataUrl;     // the configuration document
    std::string commonDataUrl;   // no reader
    std::string timeUrl;         // the network time
    std::string probeUrl;        // the connectivity probe's page
    std::string storeWebPrefix;  // the store's web page of an application, before its package id
    std::string storeWebBase;    // where "market://" links open on a desktop: base + "details?id=..."
    std::string privacyPolicyUrl;
    std::string baseDataFileName = "serverdata";  // the packed copy: assets/<name>.txt
    bool isPotraitGame = false;
    std::string notificationLargeIcon = "ic_notification_large";
    std::string notificationSmallIcon = "ic_notification_small";
    ::BaseData baseData;
    ::CommonData commonData;
    AdSettings ads;
    AnalyticsSettings analytics;  // the analytics SDKs' collector and keys
    GamesSettings games;          // the games server, the device's account, the identifiers
    SocialSettings social;        // the social network's server, login answer, token and documents

    // The same settings with the scheme, host and port of every address replaced by `origin`
    // ("http://127.0.0.1:8080"); paths and queries are kept.
    ServiceSettings WithOrigin(std::string_view origin) const;
    // An origin for WithOrigin: http or https, a host, an optional port, nothing after it but "/".
    static bool IsOrigin(std::string_view text);
    // The address with its scheme, host and port replaced; unchanged when it is not http(s).
    static std::string ReplaceOrigin(std::string_view url, std::string_view origin);
};

template <>
struct JsonFields<AdUnitSettings> {
    using U = AdUnitSettings;
    static constexpr auto list = std::make_tuple(JsonField{"adUnitId", &U::adUnitId},
                                                 JsonField{"latencySeconds", &U::latencySeconds},
                                                 JsonField{"fillRate", &U::fillRate}, JsonField{"force", &U::force});
};
template <>
struct JsonFields<AdSdkSettings> {
    using A = AdSdkSettings;
    static constexpr auto list = std::make_tuple(JsonField{"units", &A::units}, JsonField{"fallback", &A::fallback},
                                                 JsonField{"videoSeconds", &A::videoSeconds},
                                                 JsonField{"autoCloseSeconds", &A::autoCloseSeconds},
                                                 JsonField{"serverUrl", &A::serverUrl});
};
template <>
struct JsonFields<AdSettings> {
    static constexpr auto list = std::make_tuple(
        JsonField{"interstitialAdId", &AdSettings::interstitialAdId}, JsonField{"rewardedAdId", &AdSettings::rewardedAdId},
        JsonField{"bannerAdId", &AdSettings::bannerAdId}, JsonField{"appOpenAdId", &AdSettings::appOpenAdId},
        JsonField{"sdk", &AdSettings::sdk});
};
template <>
struct JsonFields<ServiceSettings> {
    using S = ServiceSettings;
    static constexpr auto list = std::make_tuple(
        JsonField{"baseDataUrl", &S::baseDataUrl}, JsonField{"commonDataUrl", &S::commonDataUrl},
        JsonField{"timeUrl", &S::timeUrl}, JsonField{"probeUrl", &S::probeUrl},
        JsonField{"storeWebPrefix", &S::storeWebPrefix}, JsonField{"storeWebBase", &S::storeWebBase},
        JsonField{"privacyPolicyUrl", &S::privacyPolicyUrl},
        JsonField{"baseDataFileName", &S::baseDataFileName}, JsonField{"isPotraitGame", &S::isPotraitGame},
        JsonField{"notificationLargeIcon", &S::notificationLargeIcon},
        JsonField{"notificationSmallIcon", &S::notificationSmallIcon}, JsonField{"baseData", &S::baseData},
        JsonField{"commonData", &S::commonData}, JsonField{"ads", &S::ads}, JsonField{"analytics", &S::analytics},
        JsonField{"games", &S::games}, JsonField{"social", &S::social});
};
