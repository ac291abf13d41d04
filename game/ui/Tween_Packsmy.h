#pragma once
// A pop-up's entry (settings, store, free coins): its elements pop in one after another, a
// tenth of a second apart. The menu uses the copy on the pop-up it opens.

#include "platform/core/Component.h"

#include <vector>

class GameObject;

class Tween_Packsmy : public Component {
public:
    static constexpr float kStepSeconds = 0.1f;

    // scene data: the pop-up's elements, in the order they pop in
    std::vector<GameObject*> Packs;

    void Packs_In();
    void Packs_Out();

    // The start delay of each element: 0.1 s, 0.2 s, ... accumulated in single precision.
    static std::vector<float> Delays(std::size_t count);
};
