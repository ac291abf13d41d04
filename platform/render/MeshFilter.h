#pragma once
// Holds the mesh its object shows; a MeshRenderer on the same object draws it. Several filters
// may share one mesh (the scenery's boxes), which the renderer then uploads once.

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>

class MeshFilter : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> shownMesh) : mesh(std::move(shownMesh)) {}

    // scene data
    std::shared_ptr<Mesh> mesh;  // null: nothing to draw
};
