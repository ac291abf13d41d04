#pragma once
// Puts simple shapes (boxes, cylinders, cones, spheres) together into one vertex-coloured mesh,
// so a bike body, a rider's limb or a stretch of scenery is a single draw. The shapes are unit
// sized and scaled by each part's size in metres.

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

class GameObject;
class Transform;

class MeshAssembly {
public:
    // The unit shapes, shared by every assembly: a 1 m box, cylinders 1 m across and long along
    // each axis, a sphere 1 m across, a cone 1 m across and high (point up), a square pyramid,
    // a three-sided prism along X (ridge up), a six-sided rod along Y and a coarse sphere (for
    // scenery seen from afar). Few facets keep the triangle count low.
    struct Shapes {
        std::shared_ptr<const Mesh> box, cylinderX, cylinderY, cylinderZ, sphere, cone, pyramid, prismX, rod, lumpySphere;
    };
    static const Shapes& shapes();

    void Add(const std::shared_ptr<const Mesh>& shape, Vector3 position, Vector3 size, Color color,
             Quaternion rotation = Quaternion::identity());
    // A rod of a given diameter from one point to another (a cylinder along the line).
    void AddRod(Vector3 from, Vector3 to, float diameter, Color color);
    bool empty() const { return m_parts.empty(); }
    int partCount() const { return static_cast<int>(m_parts.size()); }

    // The parts as one mesh.
    std::shared_ptr<Mesh> Build(const char* name) const;
    // An object under `parent` showing the parts (a lit material with vertex colours).
    GameObject* CreateObject(const char* name, Transform* parent) const;

private:
    std::vector<Mesh::CombineInstance> m_parts;
};
