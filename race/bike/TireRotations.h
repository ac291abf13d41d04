#pragma once
// Spins a wheel about its local x axis once the race has started.

#include "platform/core/Component.h"

class controlHub;

class TireRotations : public Component {
public:
    static constexpr float kDegreesPerSecond = 1000.0f;

    controlHub* outsideControls = nullptr;

    void Start() override;
    void Update() override;
};
