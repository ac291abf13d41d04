#pragma once
// A one-shot trigger along the track: when the player passes it, it turns the bike's facing
// target to the marker of the player's orientation index (or starts the markers over at the last
// one), then switches itself off.

#include "platform/core/Component.h"

class controlHub;

class WrongWayPointIndexIncrease : public Component {
public:
    // state
    int temp = 0;  // laps counted by this trigger
    controlHub* outsideControls = nullptr;

    // engine hooks
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
