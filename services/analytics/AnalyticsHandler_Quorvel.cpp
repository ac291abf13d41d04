#include "services/analytics/AnalyticsHandler_Quorvel.h"

#include "services/analytics/AppsFlyerHandler.h"
#include "services/analytics/FirebaseAnalyticsHandler_Quorvel.h"
#include "services/analytics/GameAnalytics_Handler_Quorvel.h"
#include "services/social/FacebookHandler_Quorvel.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 11> kPageNames = {
    "Menu_Page",      "Game_Page",      "LC_page",           "LF_page",         "Pause_To_Home", "Revive_Clicked",
    "Revive_Success", "QuorvelAd_Clicked", "Level_Completed", "Level_Failed", "None",
};

} // namespace

std::string_view AnalyticsHandler_Quorvel::PageName(Page page)
{
    const auto index = static_cast<std::size_t>(page);
    return index < kPageNames.size() ? kPageNames[index] : std::string_view("None");
}

void AnalyticsHandler_Quorvel::Awake()
{
    Instance = this;
}

void AnalyticsHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void AnalyticsHandler_Quorvel::SetReachedPage(Page page)
{
    SetReachedPage(PageName(page));
}

void AnalyticsHandler_Quorvel::SetReachedPage(Page page, int levelNo)
{
    SetReachedPage(PageName(page), levelNo);
}

// The four services in their fixed order. The facade expects all four for the whole run; one
// that is missing (a scene built without it) is passed over.
void AnalyticsHandler_Quorvel::SetReachedPage(std::string_view page)
{
    const std::string name(page);
    if (FirebaseAnalyticsHandler_Quorvel::Instance)
        FirebaseAnalyticsHandler_Quorvel::Instance->LogEvent(name);
    if (FacebookHandler_Quorvel::Instance)
        FacebookHandler_Quorvel::Instance->LogEvent(name);
    if (GameAnalytics_Handler_Quorvel::Instance)
        GameAnalytics_Handler_Quorvel::Instance->TrackCustomEvent(name);
    if (AppsFlyerHandler::Instance)
        AppsFlyerHandler::Instance->LogEvent(name);
}

void AnalyticsHandler_Quorvel::SetReachedPage(std::string_view page, int levelNo)
{
    const std::string name(page);
    if (FirebaseAnalyticsHandler_Quorvel::Instance)
        FirebaseAnalyticsHandler_Quorvel::Instance->LogEvent(name, levelNo);
    if (FacebookHandler_Quorvel::Instance)
        FacebookHandler_Quorvel::Instance->LogEvent(name, levelNo);
    if (GameAnalytics_Handler_Quorvel::Instance)
        GameAnalytics_Handler_Quorvel::Instance->TrackCustomEvent(name, levelNo);
    // The attribution map is built fresh for each event, with the event's name as its only key.
    if (AppsFlyerHandler::Instance)
        AppsFlyerHandler::Instance->trackEvent(name, {{name, std::to_string(levelNo)}});
}
