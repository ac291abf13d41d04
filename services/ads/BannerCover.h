#pragma once
// Put on a page that covers the whole screen (the more-games carousel, the exit page): while it is
// enabled, no page's banner shows, as a full-screen ad hides them too.

#include "platform/core/Component.h"

class BannerCover : public Component {
public:
    // How many covering pages are up now.
    static int Count() { return s_count; }

    // engine hooks
    void OnEnable() override { ++s_count; }
    void OnDisable() override { --s_count; }

private:
    static inline int s_count = 0;
};
