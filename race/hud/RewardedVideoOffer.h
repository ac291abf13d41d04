#pragma once
// The offer text of a pop-up that pays through a rewarded video (the menu's free coins, the
// race's revive): while the service hub has a video ready it reads the offer, otherwise it tells
// the player why there is none to watch (offline, none loaded yet, or the last one closed early).

#include "platform/core/Component.h"

#include <string>

class Text;

class RewardedVideoOffer : public Component {
public:
    // scene data
    Text* offerText = nullptr;
    std::string readyText;  // the offer while a video is ready

    void Update() override;
};
