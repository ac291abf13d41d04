/*
 * Page visibility is boiled down to one flag, and Want turns a change of that flag into a single
 * show or hide call on the hub. While the flag stays set, LateUpdate repeats the request on a
 * timer for as long as the adapter holds no view of this type.
 */
#include "services/ads/BannerPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/ads/BannerCover.h"
#include "services/hub/PluginManager.h"

#include <cmath>

namespace {

// A page scaled below this is off screen (pages are shown at scale 1 and hidden at 0).
constexpr float kHiddenScale = 0.01f;

} // namespace

void BannerPlacement::OnEnable()
{
    Want(PageOnScreen());
}

void BannerPlacement::LateUpdate()
{
    Want(PageOnScreen());
    if (!m_wanted)
        return;
    m_sinceAsk += Time::unscaledDeltaTime();
    const AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance;
    if (m_sinceAsk >= kRetrySeconds && adapter && !adapter->BannerViewOf(type))
        Ask();
}

void BannerPlacement::OnDisable()
{
    Want(false);
}

bool BannerPlacement::PageOnScreen() const
{
    if (!gameObject()->activeInHierarchy() || BannerCover::Count() > 0)
        return false;
    // The whole parent chain is checked, because a parent scaled to 0 hides this page while its
    // own local scale stays 1.
    for (const Transform* t = transform(); t; t = t->parent()) {
        const Vector3 scale = t->localScale();
        if (std::abs(scale.x) < kHiddenScale || std::abs(scale.y) < kHiddenScale)
            return false;
    }
    return true;
}

void BannerPlacement::Want(bool wanted)
{
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    if (wanted) {
        Ask();
        return;
    }
    if (PluginManager::Instance)
        PluginManager::Instance->HideBanner(type);
}

void BannerPlacement::Ask()
{
    // Restarting the timer here spaces retries from the latest ask, including the one made by
    // Want.
    m_sinceAsk = 0.0f;
    if (PluginManager::Instance)
        PluginManager::Instance->ShowBanner(type, position);
}
