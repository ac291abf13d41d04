#pragma once
// Draws the mesh of the MeshFilter on its object with its material, while the renderer and the
// object are active. Opaque materials are drawn first, blended ones (colour alpha below 1) after.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    MeshRenderer() = default;
    explicit MeshRenderer(Material drawnWith) : material(std::move(drawnWith)) {}

    // scene data
    Material material;
};
