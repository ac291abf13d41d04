#pragma once
// Opens the scene's rate pop-up at the level numbers the configuration names, for a player who
// has not rated yet.

#include "platform/core/Component.h"

class GameObject;

class RatePopHandler : public Component {
public:
    static inline RatePopHandler* Instance = nullptr;

    // scene data: the rate pop-up object (inactive while hidden)
    GameObject* RatePopObj = nullptr;

    // Shows the rate pop-up when all of these hold: the configuration is loaded, its rate prompt
    // is enabled and lists `levelNumber`, the player record exists and has not rated, and the
    // pop-up is not shown already.
    void ShowRatePopUp(int levelNumber);
    bool IsShown() const;

    // engine hooks
    void Awake() override;
    void OnDestroy() override;
};
