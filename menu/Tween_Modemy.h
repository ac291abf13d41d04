#pragma once
// The mode page's entry: the three mode buttons bounce in one after the other.

#include "platform/core/Component.h"

class GameObject;

class Tween_Modemy : public Component {
public:
    static inline Tween_Modemy* myScript = nullptr;

    // scene data: the career, quick race and free ride buttons
    GameObject* career = nullptr;
    GameObject* quickerace = nullptr;
    GameObject* timeattack = nullptr;

    void modesPgeIn();
    void modesPgeout();

    void Awake() override;
    void OnDestroy() override;
};
