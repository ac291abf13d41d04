#pragma once
// A computer rider's fall trigger: touching a wall takes the rider out of the race (its object
// is switched off; the standings keep its last place).

#include "platform/core/Component.h"

class AidestroyAfterFall : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
