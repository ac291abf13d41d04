#pragma once
// Moves its object steadily along the world z axis.

#include "platform/core/Component.h"

class ObjectMove : public Component {
public:
    float timeToReachTarget = 0.05f;  // metres per second along world z

    void Update() override;
};
