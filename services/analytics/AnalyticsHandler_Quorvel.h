#pragma once
// The analytics facade: every page event of the game goes through here and is handed to the four
// analytics services, always in the same order (app analytics, social network, game analytics,
// attribution). Lives on the boot scene's analytics object for the whole run. The hub forwards
// its SetReachedPage calls here.

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

class AnalyticsHandler_Quorvel : public Component {
public:
    // The pages and clicks the game reports. An event's name is the member's name, exactly as
    // spelled here (LC_page has a lower-case "page", Menu_Page an upper-case one).
    enum class Page : std::int32_t {
        Menu_Page = 0,
        Game_Page = 1,
        LC_page = 2,
        LF_page = 3,
        Pause_To_Home = 4,
        Revive_Clicked = 5,
        Revive_Success = 6,
        QuorvelAd_Clicked = 7,
        Level_Completed = 8,
        Level_Failed = 9,
        None = 10,
    };

    static inline AnalyticsHandler_Quorvel* Instance = nullptr;

    // The event name of a page: the member's name.
    static std::string_view PageName(Page page);

    void SetReachedPage(Page page);
    void SetReachedPage(std::string_view page);
    void SetReachedPage(Page page, int levelNo);
    void SetReachedPage(std::string_view page, int levelNo);

    // engine hooks
    void Awake() override;
    void OnDestroy() override;
};
