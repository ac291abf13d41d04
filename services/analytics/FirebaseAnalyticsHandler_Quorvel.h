#pragma once
// The app-analytics and push-messaging service. Logs events at once, without waiting for its
// start-up check; at start it writes the reachability lines, and when online checks the SDK's
// dependencies and registers the messaging handlers (or, when the check fails, lets the hub go
// on to the next scene).

#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/FirebaseSdk.h"

#include <memory>
#include <string>

class FirebaseAnalyticsHandler_Quorvel : public Component {
public:
    static inline FirebaseAnalyticsHandler_Quorvel* Instance = nullptr;

    // scene data
    AnalyticsSettings settings;  // the project settings and the collector

    void LogEvent(const std::string& eventName);
    // The event with one 64-bit integer parameter "level_no".
    void LogEvent(const std::string& eventName, int levelNo);

    FirebaseSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<FirebaseSdk> m_sdk;
};
