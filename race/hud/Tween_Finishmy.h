#pragma once
// The two finish banners that bounce in when the race is won.

#include "platform/core/Component.h"

class GameObject;

class Tween_Finishmy : public Component {
public:
    static inline Tween_Finishmy* myscript = nullptr;

    // scene data
    GameObject* obj_Right = nullptr;
    GameObject* obj_left = nullptr;

    void FinishIn();
    void Finishout();

    // engine hooks
    void Awake() override;
    void OnDestroy() override;
};
