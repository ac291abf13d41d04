#pragma once
// Draws the mesh of the MeshFilter on its object with its material, while the renderer and the
// object are active. Opaque materials are drawn first, blended ones (colour alpha below 1) after.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"

class MeshFilter;

class MeshRenderer : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }
    // Listed by the world while live, for the renderer.
    const std::type_info* registryKind() const override { return &typeid(MeshRenderer); }

    MeshRenderer() = default;
    explicit MeshRenderer(Material drawnWith) : material(std::move(drawnWith)) {}

    // scene data
    Material material;

    // The MeshFilter on the same object, or null; looked up once and kept while it lives.
    MeshFilter* filter() const;

private:
    mutable Handle<MeshFilter> m_filter;
};
