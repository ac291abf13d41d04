#pragma once
// A computer rider's pose: feet down on the grid, on the pegs once the start countdown has
// ended. The countdown's start event raises isLegOnAnim for all of them.

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

class Animator;

class AiAnimationControler : public Component {
public:
    // Shared by every computer rider: the countdown has ended.
    static inline bool isLegOnAnim = false;

    // scene data
    std::string legOn = "legOn";  // the animator's integer parameter

    // state
    Animator* myanim = nullptr;

    // engine hooks
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::uint64_t m_startListener = 0;
};
