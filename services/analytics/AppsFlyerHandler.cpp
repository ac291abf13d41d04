/*
 * Awake builds the SDK object, and Start launches it only if InitSDK accepts the key. Both event
 * calls end in trackEvent, which drops the event while no SDK object exists, as before Awake or
 * after OnDestroy.
 */
#include "services/analytics/AppsFlyerHandler.h"

#include "platform/core/Application.h"
#include "services/analytics/AnalyticsSdkHost.h"

void AppsFlyerHandler::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<AppsFlyerSdk>(settings, AnalyticsSdkHost::Folder());
}

void AppsFlyerHandler::Start()
{
    if (m_sdk->InitSDK(AppFlyersID, Application::identifier()))
        m_sdk->StartSDK();
}

void AppsFlyerHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    m_sdk.reset();
}

void AppsFlyerHandler::LogEvent(const std::string& eventName)
{
    trackEvent(eventName, {{eventName, "Quorvel"}});
}

void AppsFlyerHandler::trackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues)
{
    if (m_sdk)
        m_sdk->SendEvent(eventName, eventValues);
}
