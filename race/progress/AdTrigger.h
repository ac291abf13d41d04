#pragma once
// A one-shot trigger on the track: it switches itself off when the player's bike passes.

#include "platform/core/Component.h"

class AdTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
