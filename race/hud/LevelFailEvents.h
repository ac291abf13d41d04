#pragma once
// The level-failed pop-up's buttons: retry the race, go home, more games. Its buttons make their
// entry each time the pop-up appears. While it is up the race is held (RaceHold): the computer
// riders and the race clock stop with the player's.

#include "platform/core/Component.h"
#include "race/hud/RaceHold.h"

class LevelFailEvents : public Component {
public:
    void LFRetray();
    void LFHome();
    void LfMoreGames();

    // engine hooks
    void OnEnable() override;
    void OnDisable() override;

private:
    RaceHold m_hold;
};
