#pragma once
// The level-failed pop-up's buttons: retry the race, go home, more games. Its buttons make their
// entry each time the pop-up appears.

#include "platform/core/Component.h"

class LevelFailEvents : public Component {
public:
    void LFRetray();
    void LFHome();
    void LfMoreGames();

    // engine hooks
    void OnEnable() override;
};
