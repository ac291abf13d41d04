#pragma once
// The per-build values of the four analytics SDKs: where batches of events are uploaded, how
// often, and each service's keys. They come from the build settings; the environment overrides
// any of them (WithEnvironment), so a release build's keys never have to sit in a file.

#include "platform/serialization/JsonUtility.h"

#include <string>

struct AnalyticsSettings {
    // Batches go to collectorUrl + "/" + service as JSON lines; empty: events are only kept on disk.
    std::string collectorUrl;
    int uploadBatchSize = 50;             // events in one upload
    double uploadIntervalSeconds = 5.0;   // between two uploads while events wait
    double uploadTimeoutSeconds = 5.0;    // one upload's whole exchange
    // keys
    std::string appsFlyerDevKey;
    std::string gameAnalyticsGameKey;
    std::string gameAnalyticsSecretKey;  // never sent, logged or written by the game
    std::string firebaseProjectId;
    std::string firebaseAppId;
    std::string firebaseApiKey;
    std::string facebookAppId;
    // The app-analytics SDK's dependency check: empty checks that the project settings are all
    // there; a status name ("Available", "UnavailableOther", ...) makes the check answer it.
    std::string firebaseDependencyStatus;

    // The same settings with every value named by an environment variable replaced by it:
    // TILTRIDER_ANALYTICS_COLLECTOR, TILTRIDER_APPSFLYER_DEV_KEY, TILTRIDER_GAMEANALYTICS_GAME_KEY,
    // TILTRIDER_GAMEANALYTICS_SECRET_KEY, TILTRIDER_FIREBASE_PROJECT_ID, TILTRIDER_FIREBASE_APP_ID,
    // TILTRIDER_FIREBASE_API_KEY, TILTRIDER_FACEBOOK_APP_ID.
    AnalyticsSettings WithEnvironment() const;
};

template <>
struct JsonFields<AnalyticsSettings> {
    using S = AnalyticsSettings;
    static constexpr auto list = std::make_tuple(
        JsonField{"collectorUrl", &S::collectorUrl}, JsonField{"uploadBatchSize", &S::uploadBatchSize},
        JsonField{"uploadIntervalSeconds", &S::uploadIntervalSeconds},
        JsonField{"uploadTimeoutSeconds", &S::uploadTimeoutSeconds}, JsonField{"appsFlyerDevKey", &S::appsFlyerDevKey},
        JsonField{"gameAnalyticsGameKey", &S::gameAnalyticsGameKey},
        JsonField{"gameAnalyticsSecretKey", &S::gameAnalyticsSecretKey},
        JsonField{"firebaseProjectId", &S::firebaseProjectId}, JsonField{"firebaseAppId", &S::firebaseAppId},
        JsonField{"firebaseApiKey", &S::firebaseApiKey}, JsonField{"facebookAppId", &S::facebookAppId},
        JsonField{"firebaseDependencyStatus", &S::firebaseDependencyStatus});
};
