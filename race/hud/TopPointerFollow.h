#pragma once
// A marker that glides after its focus over the ground: x and z close in on the focus's, y stays.

#include "platform/core/Component.h"

class GameObject;

class TopPointerFollow : public Component {
public:
    static constexpr float kFollowRate = 5.0f;  // fraction of the gap closed per second

    // scene data
    GameObject* myFocus = nullptr;

    void Update() override;
};
