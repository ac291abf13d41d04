#pragma once
// The start count ("3", "2", "1", "GO!"): each figure pops in a second after the one before and
// fades out again; the display starts with the race scene.

#include "platform/core/Component.h"

#include <vector>

class GameObject;

class Tween_Countingmy : public Component {
public:
    static inline Tween_Countingmy* myScript = nullptr;

    // scene data: the four count objects, in order
    std::vector<GameObject*> NumObj;

    void Tween_CountingIn();

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
