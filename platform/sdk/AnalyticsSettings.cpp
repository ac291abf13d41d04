/*
 * Lays environment variables over a copy of the settings, leaving the original, the upload numbers
 * and firebaseDependencyStatus as they were.
 */
#include "platform/sdk/AnalyticsSettings.h"

#include <cstdlib>

namespace {

// A variable that is unset or empty keeps the current value, so the environment can replace a
// setting but not blank it.
void Override(std::string& value, const char* variable)
{
    if (const char* text = std::getenv(variable); text && *text)
        value = text;
}

} // namespace

AnalyticsSettings AnalyticsSettings::WithEnvironment() const
{
    AnalyticsSettings s = *this;
    Override(s.collectorUrl, "TILTRIDER_ANALYTICS_COLLECTOR");
    Override(s.appsFlyerDevKey, "TILTRIDER_APPSFLYER_DEV_KEY");
    Override(s.gameAnalyticsGameKey, "TILTRIDER_GAMEANALYTICS_GAME_KEY");
    Override(s.gameAnalyticsSecretKey, "TILTRIDER_GAMEANALYTICS_SECRET_KEY");
    Override(s.firebaseProjectId, "TILTRIDER_FIREBASE_PROJECT_ID");
    Override(s.firebaseAppId, "TILTRIDER_FIREBASE_APP_ID");
    Override(s.firebaseApiKey, "TILTRIDER_FIREBASE_API_KEY");
    Override(s.facebookAppId, "TILTRIDER_FACEBOOK_APP_ID");
    return s;
}
