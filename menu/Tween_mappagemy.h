#pragma once
// The map page's entry: its elements bounce in together half a second after the page opens.

#include "platform/core/Component.h"

#include <vector>

class GameObject;

class Tween_mappagemy : public Component {
public:
    static inline Tween_mappagemy* myscript = nullptr;

    // scene data: the elements that pop in, in order
    std::vector<GameObject*> obj1;

    void Mappagein();
    void Mappageout(GameObject* element);

    void Awake() override;
    void OnDestroy() override;
};
