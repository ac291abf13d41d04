#pragma once
// Triangle geometry in an object's local space, as scene builders make it: positions, normals,
// optional vertex colours and texture coordinates, and triangle indices. Triangles are clockwise
// seen from their front (the side the normals point to), so for a triangle (a, b, c) the front
// normal is Cross(b - a, c - a). The renderer uploads a mesh once and again after MarkChanged().

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Mesh {
public:
    enum class Axis { X, Y, Z };

    // How Ribbon lays its strip along the centre line.
    struct RibbonOptions {
        bool closed = false;            // joins the last point back to the first (a ring road)
        bool vertical = false;          // false: flat across the line (a road); true: a wall standing
                                        // on the line, `widths` being its heights in metres
        bool doubleSided = false;       // adds a back face with its own normals
        float uvLengthMetres = 10.0f;   // metres along the line per texture repeat (v)
        Vector3 up = Vector3::up();     // the world's up, for the strip's sideways direction
    };

    // One part of a combined mesh: a mesh placed by a matrix (local to the combined mesh) and
    // painted with a colour, which multiplies the part's own vertex colours.
    struct CombineInstance {
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 transform;
        Color color = Color::white();
    };

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;

    // geometry: one entry per vertex in each array (colours and uvs may be left empty)
    std::vector<Vector3> vertices;  // metres, local space
    std::vector<Vector3> normals;   // unit length
    std::vector<Color> colors;      // empty: white
    std::vector<Vector2> uv;        // empty: (0, 0)
    std::vector<std::uint32_t> triangles;  // three vertex indices per triangle

    // Tells the renderer the arrays changed, so it uploads them again; also refreshes the bounds.
    void MarkChanged();
    // Normals from the triangles, each the area-weighted mean of the faces around the vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    // Gives back the arrays' spare capacity: for a mesh built once by appending, whose arrays,
    // grown by doubling, would otherwise hold up to twice their size for the mesh's life.
    void TrimExcess();
    // Replaces this mesh with the parts put together: one mesh with vertex colours, drawn at
    // once (a material with vertexColors shows the parts' colours). Parts mirrored by their
    // matrix keep their faces outward. Invalid parts are skipped.
    void CombineMeshes(std::span<const CombineInstance> parts);

    // A sphere around every vertex, in local space (metres): the renderer's visibility test.
    Vector3 boundsCenter() const { return m_boundsCenter; }
    float boundsRadius() const { return m_boundsRadius; }

    // Array sizes agree and every index names a vertex; the renderer skips a mesh that fails.
    bool IsValid() const;
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Never reused within a run; a copy gets a new one.
    std::uint64_t id() const { return m_id; }
    std::uint32_t version() const { return m_version; }

    // procedural builders, centred on the local origin
    // A box of `size` metres: 24 vertices (4 per face, sharp edges), 36 indices.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // A closed cylinder of `height` metres along `axis`: (segments + 1) * 2 side vertices and
    // (segments + 2) per cap; 12 * segments indices. At least 3 segments.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, Axis axis = Axis::Y);
    // A UV sphere: (rings + 1) * (segments + 1) vertices, 6 * segments * (rings - 1) indices.
    // At least 3 segments and 2 rings.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    // A cone cut flat at the top (a frustum) of `height` metres along `axis`, centred on the
    // origin: `bottomRadius` at the low end, `topRadius` at the high end (0 for a point). Ends
    // with a radius are capped. Few segments give pyramids and prisms (4 for a square roof).
    static std::shared_ptr<Mesh> Cone(float bottomRadius, float topRadius, float height, int segments = 16,
                                      Axis axis = Axis::Y);
    // A flat rectangle facing up (+Y): `width` along X, `length` along Z, cut into cells;
    // texture coordinates 0..1 over the whole plane.
    static std::shared_ptr<Mesh> Plane(float width, float length, int cellsX = 1, int cellsZ = 1);
    // A strip along a centre line: `widths` holds one width per point in metres, or one for all.
    // Flat strips face up and run across the line, u = 0 on the left edge and 1 on the right
    // (seen along the line); vertical strips face to the right of the line. Fewer than two
    // points, or a widths list of another length, gives an empty mesh.
    static std::shared_ptr<Mesh> Ribbon(std::span<const Vector3> centre, std::span<const float> widths);
    static std::shared_ptr<Mesh> Ribbon(std::span<const Vector3> centre, std::span<const float> widths,
                                        const RibbonOptions& options);

private:
    std::uint64_t m_id;
    std::uint32_t m_version = 0;
    Vector3 m_boundsCenter;
    float m_boundsRadius = 0.0f;
};
