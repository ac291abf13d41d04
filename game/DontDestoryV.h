#pragma once
// The one persistent object of the run: carries the chosen career level and the templates of the
// race's two pop-ups (the revive offer and the level-failed pop-up) across scene loads.

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

#include <cstdint>

class DontDestoryV : public Component {
public:
    static inline DontDestoryV* Instance = nullptr;
    // The chosen career level, 0-based; class-wide, lives for the whole run, never saved.
    static inline std::int32_t currentLevel = 0;

    // scene data: the templates each race scene copies at start
    Prefab WatchVideoPopUp;
    Prefab LevelFailedPopUP;

    void Start() override;
    void OnDestroy() override;
};
