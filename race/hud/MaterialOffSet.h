#pragma once
// Scrolls the texture of its object's material (water, clouds, a conveyor) by a steady rate.

#include "platform/core/Component.h"

struct Material;

class MaterialOffSet : public Component {
public:
    // scene data
    float Xoffset = 0.0f;  // texture widths per second
    float Yoffset = 0.0f;  // texture heights per second
    bool playAnimation = true;

    void Awake() override;
    void Update() override;

private:
    Material* m_material = nullptr;
};
