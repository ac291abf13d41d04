/*
 * Collects shapes as parts, each with its own matrix and colour, and merges them into one mesh on
 * request. Building leaves the parts in place, so the same assembly can be added to and built
 * again.
 */
#include "scenes/race/MeshAssembly.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

const MeshAssembly::Shapes& MeshAssembly::shapes()
{
    // Made on the first call and kept for the whole run. The pyramid is a four-sided cone whose
    // radius is half a diagonal: 0.7071 × √2 gives a base 1 m along each side.
    static const Shapes s{
        Mesh::Box(),
        Mesh::Cylinder(0.5f, 1.0f, 14, Mesh::Axis::X),
        Mesh::Cylinder(0.5f, 1.0f, 10, Mesh::Axis::Y),
        Mesh::Cylinder(0.5f, 1.0f, 10, Mesh::Axis::Z),
        Mesh::Sphere(0.5f, 10, 6),
        Mesh::Cone(0.5f, 0.0f, 1.0f, 9),
        Mesh::Cone(0.70710678f, 0.0f, 1.0f, 4),
        Mesh::Cylinder(0.5f, 1.0f, 3, Mesh::Axis::X),
        Mesh::Cylinder(0.5f, 1.0f, 6, Mesh::Axis::Y),
        Mesh::Sphere(0.5f, 7, 5),
    };
    return s;
}

void MeshAssembly::Add(const std::shared_ptr<const Mesh>& shape, Vector3 position, Vector3 size, Color color,
                       Quaternion rotation)
{
    m_parts.push_back({shape, Matrix4x4::TRS(position, rotation, size), color});
}

void MeshAssembly::AddRod(Vector3 from, Vector3 to, float diameter, Color color)
{
    const Vector3 d = to - from;
    const float length = d.magnitude();
    // Points this close give no usable direction to turn the rod to, so nothing is added.
    if (length < 1e-4f)
        return;
    // From (0, 0, 0) to (0, 0, 2) at diameter 0.1, the centre is (0, 0, 1), the size (0.1, 2,
    // 0.1), and up turns to z.
    Add(shapes().rod, (from + to) * 0.5f, {diameter, length, diameter}, color,
        Quaternion::FromToRotation(Vector3::up(), d));
}

std::shared_ptr<Mesh> MeshAssembly::Build(const char* name) const
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->CombineMeshes(m_parts);
    return mesh;
}

GameObject* MeshAssembly::CreateObject(const char* name, Transform* parent) const
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(Build(name));
    Material material;
    material.vertexColors = true;
    go->AddComponent<MeshRenderer>(material);
    return go;
}
