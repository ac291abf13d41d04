#pragma once
// The social network's handler. Today it initialises the SDK (the hub asks for it when it goes on
// to the next scene with a network) and logs the game's page events as app events; the login and
// profile come with the social-network features.

#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/FacebookSdk.h"

#include <memory>
#include <string>

class FacebookHandler_Quorvel : public Component {
public:
    static inline FacebookHandler_Quorvel* Instance = nullptr;

    // scene data
    AnalyticsSettings settings;  // the application id and the collector

    // state
    bool isInitialized = false;  // the SDK is initialised and the app activation was reported

    // Initialises the SDK when it is not yet, and reports the app activation.
    void Initialize();

    // App events with a value to sum of 1.0; dropped silently while the SDK is not initialised.
    void LogEvent(const std::string& page);
    // The parameter map { page -> levelNo }.
    void LogEvent(const std::string& page, int levelNo);

    FacebookSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<FacebookSdk> m_sdk;
};
