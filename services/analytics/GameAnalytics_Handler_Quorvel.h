#pragma once
// The game-analytics service: page events as design events (with the level as the value), and
// progression events passed straight to the SDK. Initialises the SDK with its own settings at start.

#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/GameAnalyticsSdk.h"

#include <memory>
#include <string>

class GameAnalytics_Handler_Quorvel : public Component {
public:
    static inline GameAnalytics_Handler_Quorvel* Instance = nullptr;

    // scene data
    AnalyticsSettings settings;  // the game key and secret and the collector

    void TrackCustomEvent(const std::string& page);
    // A design event with the level number as a 32-bit float value.
    void TrackCustomEvent(const std::string& page, int levelNo);
    // status: undefined 0, start 1, complete 2, fail 3.
    void progressionEvent(int status, const std::string& progression);

    GameAnalyticsSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameAnalyticsSdk> m_sdk;
};
