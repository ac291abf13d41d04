/*
 * Awake must come before Start, which uses the SDK object without a test; the event calls do test
 * it and drop the event when it is absent.
 */
#include "services/analytics/GameAnalytics_Handler_Quorvel.h"

#include "services/analytics/AnalyticsSdkHost.h"

#include <algorithm>

void GameAnalytics_Handler_Quorvel::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<GameAnalyticsSdk>(settings, AnalyticsSdkHost::Folder());
}

void GameAnalytics_Handler_Quorvel::Start()
{
    m_sdk->Initialize();
}

void GameAnalytics_Handler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    m_sdk.reset();
}

void GameAnalytics_Handler_Quorvel::TrackCustomEvent(const std::string& page)
{
    if (m_sdk)
        m_sdk->NewDesignEvent(page);
}

void GameAnalytics_Handler_Quorvel::TrackCustomEvent(const std::string& page, int levelNo)
{
    if (m_sdk)
        m_sdk->NewDesignEvent(page, static_cast<float>(levelNo));
}

void GameAnalytics_Handler_Quorvel::progressionEvent(int status, const std::string& progression)
{
    // Clamping keeps the cast within the four known statuses: -1 becomes 0 (undefined) and 7
    // becomes 3 (fail).
    if (m_sdk)
        m_sdk->NewProgressionEvent(static_cast<GameAnalyticsSdk::ProgressionStatus>(std::clamp(status, 0, 3)),
                                   progression);
}
