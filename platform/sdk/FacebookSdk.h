#pragma once
// The social network's SDK, done for a desktop; for now its app events only (the login and the
// graph come with the social-network handler). App events are recorded fire and forget
// (AnalyticsRecorder, service "facebook") with their value to sum and parameter map.
// What it really does: initialisation with the application id from the settings, the app events'
// record and uploads. What it fakes: nothing; without an application id it does not initialise.

#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/AnalyticsSettings.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

class FacebookSdk {
public:
    FacebookSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder);

    // Initialises with the application id of the settings; false (and not initialised) without one.
    bool Init();
    bool IsInitialized() const { return m_initialized; }
    // Reports that the application was opened (the app event "fb_mobile_activate_app").
    void ActivateApp();

    // An app event with an optional value to sum and an integer parameter map; dropped (with a
    // warning) before Init.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const std::map<std::string, int>& parameters);

    AnalyticsRecorder& recorder() { return *m_recorder; }

private:
    std::string m_appId;
    std::atomic<bool> m_initialized{false};
    std::unique_ptr<AnalyticsRecorder> m_recorder;
};
