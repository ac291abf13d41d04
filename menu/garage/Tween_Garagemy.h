#pragma once
// The garage's bike attribute panel entry.

#include "platform/core/Component.h"

class GameObject;

class Tween_Garagemy : public Component {
public:
    static inline Tween_Garagemy* myscript = nullptr;

    // scene data: the attribute panel
    GameObject* obj1 = nullptr;

    void AttributsIn();
    void AttributsOut();

    void Awake() override;
    void OnDestroy() override;
};
