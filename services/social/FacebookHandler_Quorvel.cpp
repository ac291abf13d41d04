#include "services/social/FacebookHandler_Quorvel.h"

#include "services/analytics/AnalyticsSdkHost.h"

void FacebookHandler_Quorvel::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<FacebookSdk>(settings, AnalyticsSdkHost::Folder());
}

void FacebookHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    m_sdk.reset();
}

void FacebookHandler_Quorvel::Initialize()
{
    if (!m_sdk->IsInitialized() && !m_sdk->Init())
        return;
    m_sdk->ActivateApp();
    isInitialized = true;
}

void FacebookHandler_Quorvel::LogEvent(const std::string& page)
{
    if (m_sdk && m_sdk->IsInitialized())
        m_sdk->LogAppEvent(page, 1.0f, {});
}

void FacebookHandler_Quorvel::LogEvent(const std::string& page, int levelNo)
{
    if (m_sdk && m_sdk->IsInitialized())
        m_sdk->LogAppEvent(page, 1.0f, {{page, levelNo}});
}
