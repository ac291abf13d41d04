#pragma once
// Keeps a banner up while its page is on screen: asks the hub for the banner when the page
// appears (activated, or scaled up from zero as menu pages are shown) and hides it when the page
// goes (scaled down, deactivated, or gone with its scene). The view stays with the adapter, so the
// next show at the same position reuses it.

#include "platform/core/Component.h"
#include "platform/sdk/MobileAds.h"
#include "services/ads/AdmobHandler_Quorvel.h"

class BannerPlacement : public Component {
public:
    // Seconds of real time between two asks while the banner is wanted but the adapter has none
    // (offline at first, or the configuration not yet allowing it).
    static constexpr float kRetrySeconds = 2.0f;

    // scene data
    AdmobHandler_Quorvel::BannerType type = AdmobHandler_Quorvel::BannerType::MiniBanner;
    AdPosition position = AdPosition::Top;

    // True while this page wants its banner shown.
    bool wanted() const { return m_wanted; }

    // engine hooks
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool PageOnScreen() const;
    void Want(bool wanted);
    void Ask();

    bool m_wanted = false;
    float m_sinceAsk = 0.0f;
};
