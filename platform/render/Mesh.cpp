/*
 * Builds and maintains triangle meshes: factories for basic shapes and strips, a combiner for many
 * parts, normals, bounds and a consistency check. The factories write through Builder, which grows
 * positions, normals and uv together and settles the winding of each triangle, and they finish by
 * computing the bounds. Each constructed mesh takes its own id, while the version counts content
 * changes made through assignment or MarkChanged. Code that edits the arrays directly therefore
 * has to call MarkChanged itself, or version and bounds stay stale.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace {

std::uint64_t NextMeshId()
{
    // Atomic, so meshes made on different threads never draw the same id. Relaxed order is enough
    // because only the number itself has to be unique; no other memory is published through it.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Appends vertices and triangles; AddTriangle orders each triangle so that it is clockwise seen
// from the side `facing` points to, whatever order the caller walked its corners in.
class Builder {
public:
    explicit Builder(Mesh& mesh) : m_mesh(mesh) {}

    // Normalises the normal, so callers may pass any length, as Cone does with its leaning one.
    // The returned index is what AddTriangle expects, so vertices have to be added before the
    // triangles that use them.
    std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv)
    {
        m_mesh.vertices.push_back(position);
        m_mesh.normals.push_back(normal.normalized());
        m_mesh.uv.push_back(uv);
        return static_cast<std::uint32_t>(m_mesh.vertices.size() - 1);
    }

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing)
    {
        const Vector3 pa = m_mesh.vertices[a];
        const Vector3 face = Vector3::Cross(m_mesh.vertices[b] - pa, m_mesh.vertices[c] - pa);
        // A negative dot product means the corners run the wrong way round for `facing`; swapping
        // two of them reverses the winding. A triangle without area gives zero and keeps the
        // caller's order.
        if (Vector3::Dot(face, facing) < 0.0f)
            std::swap(b, c);
        m_mesh.triangles.insert(m_mesh.triangles.end(), {a, b, c});
    }

    // A quadrilateral given by its corners in order around its edge.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 facing)
    {
        // Both halves share the diagonal a-c and are turned towards `facing` one by one, so the
        // corners may be walked in either direction but not zigzag.
        AddTriangle(a, b, c, facing);
        AddTriangle(a, c, d, facing);
    }

private:
    // Borrowed: the mesh has to outlive the builder.
    Mesh& m_mesh;
};

// The unit vectors of the cylinder's axis and of the two directions across it.
struct AxisFrame {
    Vector3 along;
    Vector3 across1;
    Vector3 across2;
};

AxisFrame FrameOf(Mesh::Axis axis)
{
    // Each frame is a cyclic shift of X, Y, Z, so across1 × across2 gives along for all three
    // axes.
    switch (axis) {
    case Mesh::Axis::X:
        return {Vector3::right(), Vector3::up(), Vector3::forward()};
    case Mesh::Axis::Z:
        return {Vector3::forward(), Vector3::right(), Vector3::up()};
    case Mesh::Axis::Y:
        // Leaves the switch instead of returning, so the function also returns a frame for a value
        // outside the enumeration.
        break;
    }
    return {Vector3::up(), Vector3::forward(), Vector3::right()};
}

// A flat round cap of a cylinder or cone: a centre and a ring at offset from the middle, facing
// away along the axis on the side of sign (+1 the top, -1 the bottom).
void AddCap(Builder& b, const AxisFrame& f, Vector3 offset, float radius, float sign, int segments)
{
    const Vector3 n = f.along * sign;
    // The cap has vertices of its own, because its flat normal differs from that of the side it
    // meets.
    const std::uint32_t centre = b.AddVertex(offset, n, {0.5f, 0.5f});
    // The ring's last point repeats the first, so triangle s can use point s + 1 without wrapping.
    // With 8 segments that is 1 + 9 vertices and 8 triangles.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 r = f.across1 * Mathf::Cos(a) + f.across2 * Mathf::Sin(a);
        // The uv lays the round cap into the unit square: the centre is at (0.5, 0.5) and the
        // first ring point, along across1, at (1, 0.5).
        b.AddVertex(r * radius + offset, n, {0.5f + 0.5f * Vector3::Dot(r, f.across1), 0.5f + 0.5f * Vector3::Dot(r, f.across2)});
    }
    for (int s = 0; s < segments; ++s) {
        // The centre comes first, so ring point s lies at centre + 1 + s.
        const auto i = centre + 1 + static_cast<std::uint32_t>(s);
        b.AddTriangle(centre, i, i + 1, n);
    }
}

// Direction of the centre line at point i: the chord through its neighbours.
Vector3 TangentAt(std::span<const Vector3> points, std::size_t i, bool closed)
{
    const std::size_t n = points.size();
    std::size_t prev = i;
    std::size_t next = i;
    if (closed) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: for i = 0
        // and n = 4 it gives 3.
        prev = (i + n - 1) % n;
        next = (i + 1) % n;
    } else {
        // An open line has no neighbour beyond its ends, so an end point stands in for it and the
        // chord covers just one piece.
        prev = i == 0 ? 0 : i - 1;
        next = i + 1 == n ? i : i + 1;
    }
    Vector3 t = (points[next] - points[prev]).normalized();
    // The neighbours coincide, as in a closed line of two points, and give no direction; a fixed
    // one keeps the tangent at unit length.
    if (t.sqrMagnitude() == 0.0f)
        t = Vector3::forward();
    return t;
}

} // namespace

Mesh::Mesh() : m_id(NextMeshId()) {}

// Takes over contents and bounds but draws a new id, so two meshes never share one. The version is
// not copied.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), colors(other.colors), uv(other.uv),
      triangles(other.triangles), m_id(NextMeshId()), m_boundsCenter(other.m_boundsCenter),
      m_boundsRadius(other.m_boundsRadius)
{
}

Mesh& Mesh::operator=(const Mesh& other)
{
    if (this != &other) {
        name = other.name;
        vertices = other.vertices;
        normals = other.normals;
        colors = other.colors;
        uv = other.uv;
        triangles = other.triangles;
        m_boundsCenter = other.m_boundsCenter;
        m_boundsRadius = other.m_boundsRadius;
        // The object keeps its id when it is assigned to, so the version is what shows that its
        // contents were replaced. Self-assignment leaves it alone.
        ++m_version;
    }
    return *this;
}

// Leaves the normals as they are. After moving vertices, call RecalculateNormals first, since that
// one does not raise the version.
void Mesh::MarkChanged()
{
    ++m_version;
    RecalculateBounds();
}

// Each vertex gets the area-weighted mean direction of the faces that use it: faces sharing a
// vertex blend smoothly, while duplicated vertices keep a hard edge.
void Mesh::RecalculateNormals()
{
    // Sizes the normals to the vertices and clears them, because the loop below adds to them.
    normals.assign(vertices.size(), Vector3::zero());
    // Comparing t + 2 skips an incomplete last triangle and also holds for an empty array, where
    // subtracting from the unsigned size would wrap.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t];
        const std::uint32_t b = triangles[t + 1];
        const std::uint32_t c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
            continue;
        // The cross product's length is twice the area, so bigger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        n = n.normalized();
        // Vertices that no triangle uses, or whose faces cancel out, still need a unit normal.
        if (n.sqrMagnitude() == 0.0f)
            n = Vector3::up();
    }
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty()) {
        m_boundsCenter = Vector3::zero();
        m_boundsRadius = 0.0f;
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box of a mesh that lies
    // away from it.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // The sphere sits at the middle of the bounding box and reaches to the farthest vertex.
    // Corners (0,0,0), (4,0,0) and (0,3,0) give the centre (2, 1.5, 0) and the radius 2.5.
    m_boundsCenter = (lo + hi) * 0.5f;
    float radiusSq = 0.0f;
    for (const Vector3& v : vertices)
        radiusSq = std::max(radiusSq, (v - m_boundsCenter).sqrMagnitude());
    m_boundsRadius = Mathf::Sqrt(radiusSq);
}

// Normals are required, one per vertex; colours and uv may be absent but not partial. An empty
// mesh passes.
bool Mesh::IsValid() const
{
    const std::size_t n = vertices.size();
    if (normals.size() != n || (!colors.empty() && colors.size() != n) || (!uv.empty() && uv.size() != n))
        return false;
    if (triangles.size() % 3 != 0)
        return false;
    return std::all_of(triangles.begin(), triangles.end(), [n](std::uint32_t i) { return i < n; });
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    Builder b(*mesh);
    const Vector3 half = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        // Cycling through the axes gives the two directions across the face: for X they are Y and
        // Z, for Y they are Z and X.
        const Vector3 u = axes[(axis + 1) % 3];
        const Vector3 v = axes[(axis + 2) % 3];
        // Picks the half extent along u: with half = (1, 2, 3) and u = up this is 2.
        const float hu = Vector3::Dot(Vector3::Scale(u, half), u);
        const float hv = Vector3::Dot(Vector3::Scale(v, half), v);
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 centre = Vector3::Scale(n, half);
            // Every face has four corners of its own, 24 in all, so that each keeps a flat normal
            // and a full 0..1 uv.
            const std::uint32_t i0 = b.AddVertex(centre - u * hu - v * hv, n, {0, 0});
            const std::uint32_t i1 = b.AddVertex(centre + u * hu - v * hv, n, {1, 0});
            const std::uint32_t i2 = b.AddVertex(centre + u * hu + v * hv, n, {1, 1});
            const std::uint32_t i3 = b.AddVertex(centre - u * hu + v * hv, n, {0, 1});
            // The corners are walked the same way for both signs; the facing n turns the winding
            // of the opposite face.
            b.AddQuad(i0, i1, i2, i3, n);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, Axis axis)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cylinder";
    Builder b(*mesh);
    // Fewer than three segments enclose nothing, and zero would divide by zero in `radial`.
    segments = std::max(segments, 3);
    const AxisFrame f = FrameOf(axis);
    const Vector3 top = f.along * (height * 0.5f);
    const auto radial = [&](int s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        return f.across1 * Mathf::Cos(a) + f.across2 * Mathf::Sin(a);
    };
    // side: a ring of vertices at each end, the seam doubled so u runs 0..1 round it
    for (int s = 0; s <= segments; ++s) {
        const Vector3 r = radial(s);
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        // Bottom and top alternate, so ring point s has its bottom at 2s and its top at 2s + 1.
        // The radial normals shade the side as round.
        b.AddVertex(r * radius - top, r, {u, 0});
        b.AddVertex(r * radius + top, r, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<std::uint32_t>(s * 2);
        // For s = 0 this walks 0, 1, 3, 2, round the edge of the face. The sum of the two radial
        // directions points outwards through its middle.
        b.AddQuad(i, i + 1, i + 3, i + 2, radial(s) + radial(s + 1));
    }
    for (const float sign : {1.0f, -1.0f})
        AddCap(b, f, top * sign, radius, sign, segments);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float bottomRadius, float topRadius, float height, int segments, Axis axis)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cone";
    Builder b(*mesh);
    segments = std::max(segments, 3);
    const AxisFrame f = FrameOf(axis);
    const Vector3 top = f.along * (height * 0.5f);
    const auto radial = [&](float s) {
        const float a = 2.0f * Mathf::PI * s / static_cast<float>(segments);
        return f.across1 * Mathf::Cos(a) + f.across2 * Mathf::Sin(a);
    };
    // The side's normal leans towards the narrow end by the slope of the side.
    const float slope = height > 0.0f ? (bottomRadius - topRadius) / height : 0.0f;
    // Flat faces: each side face has its own two edges, so few segments read as facets.
    for (int s = 0; s < segments; ++s) {
        const Vector3 r0 = radial(static_cast<float>(s));
        const Vector3 r1 = radial(static_cast<float>(s + 1));
        // One normal for the whole face, taken at its middle angle. A bottom radius of 1, a top of
        // 0 and a height of 2 add half a unit along the axis; a wider top leans it the other way.
        const Vector3 n = radial(static_cast<float>(s) + 0.5f) + f.along * slope;
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const std::uint32_t a = b.AddVertex(r0 * bottomRadius - top, n, {u0, 0});
        const std::uint32_t c = b.AddVertex(r1 * bottomRadius - top, n, {u1, 0});
        const std::uint32_t d = b.AddVertex(r1 * topRadius + top, n, {u1, 1});
        const std::uint32_t e = b.AddVertex(r0 * topRadius + top, n, {u0, 1});
        // At a zero radius two of the four corners coincide, so one triangle is enough and the
        // other would have no area.
        if (topRadius > 0.0f && bottomRadius > 0.0f)
            b.AddQuad(a, c, d, e, n);
        else if (topRadius > 0.0f)
            b.AddTriangle(a, d, e, n);
        else
            b.AddTriangle(a, c, d, n);
    }
    for (const float sign : {1.0f, -1.0f}) {
        // A pointed end gets no cap.
        const float radius = sign > 0.0f ? topRadius : bottomRadius;
        if (radius > 0.0f)
            AddCap(b, f, top * sign, radius, sign, segments);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// A request that the library may ignore. The contents stay the same, so the version does not
// change.
void Mesh::TrimExcess()
{
    vertices.shrink_to_fit();
    normals.shrink_to_fit();
    colors.shrink_to_fit();
    uv.shrink_to_fit();
    triangles.shrink_to_fit();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> parts)
{
    // The old contents go before any part is read, so this mesh cannot serve as one of its own
    // parts.
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    // Sized once: grown by doubling, the arrays of a big assembly would keep up to twice the
    // memory they use for as long as the mesh lives.
    std::size_t vertexTotal = 0;
    std::size_t indexTotal = 0;
    for (const CombineInstance& part : parts)
        if (part.mesh && part.mesh->IsValid()) {
            // Counts under the same condition as the copying loop below, so the reserved sizes
            // match what is appended.
            vertexTotal += part.mesh->vertices.size();
            indexTotal += part.mesh->triangles.size() / 3 * 3;
        }
    vertices.reserve(vertexTotal);
    normals.reserve(vertexTotal);
    colors.reserve(vertexTotal);
    uv.reserve(vertexTotal);
    triangles.reserve(indexTotal);
    for (const CombineInstance& part : parts) {
        if (!part.mesh || !part.mesh->IsValid())
            continue;
        const Mesh& m = *part.mesh;
        // Indices of a part count from its own first vertex and are shifted by the vertices
        // already here: after a box of 24, index 0 becomes 24.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // Normals go through the inverse transpose, so scaled parts keep them perpendicular.
        const Matrix4x4 normalMatrix = part.transform.inverse().transpose();
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            vertices.push_back(part.transform.MultiplyPoint3x4(m.vertices[i]));
            const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::up();
            normals.push_back(normalMatrix.MultiplyVector(n).normalized());
            // A part without colours counts as white and so takes the plain tint; the result has a
            // colour for every vertex.
            const Color own = i < m.colors.size() ? m.colors[i] : Color::white();
            colors.push_back(Color{own.r * part.color.r, own.g * part.color.g, own.b * part.color.b, own.a * part.color.a});
            uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
        }
        const Matrix4x4& t = part.transform;
        // Determinant of the transform's 3 × 3 part. It is negative when the part is mirrored, for
        // example -1 for the scale (-1, 1, 1); mirroring reverses the winding, so two corners are
        // swapped back below.
        const float det = t(0, 0) * (t(1, 1) * t(2, 2) - t(1, 2) * t(2, 1)) - t(0, 1) * (t(1, 0) * t(2, 2) - t(1, 2) * t(2, 0)) +
                          t(0, 2) * (t(1, 0) * t(2, 1) - t(1, 1) * t(2, 0));
        for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const std::uint32_t a = first + m.triangles[i];
            std::uint32_t b = first + m.triangles[i + 1];
            std::uint32_t c = first + m.triangles[i + 2];
            if (det < 0.0f)
                std::swap(b, c);
            triangles.insert(triangles.end(), {a, b, c});
        }
    }
    // This may be an existing mesh with new contents, so the version has to rise along with the
    // new bounds.
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    Builder b(*mesh);
    segments = std::max(segments, 3);
    // With a single ring every cell would touch both poles, and the tests below would leave out
    // all triangles.
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        // The seam column and the pole points are repeated, so each copy carries its own u.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{Mathf::Sin(polar) * Mathf::Cos(azimuth), Mathf::Cos(polar),
                            Mathf::Sin(polar) * Mathf::Sin(azimuth)};
            b.AddVertex(n * radius, n,
                        {static_cast<float>(s) / static_cast<float>(segments),
                         1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    // Vertices lie row by row, segments + 1 to a row: with 8 segments, row 1 starts at 9.
    const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(r, s);
            const std::uint32_t bb = at(r, s + 1);
            const std::uint32_t c = at(r + 1, s + 1);
            const std::uint32_t d = at(r + 1, s);
            // The normals point away from the centre, so their sum marks the outer side of the
            // cell.
            const Vector3 facing = mesh->normals[a] + mesh->normals[bb] + mesh->normals[c] + mesh->normals[d];
            // The pole rows would give one empty triangle per cell; leave it out.
            if (r != 0)
                b.AddTriangle(a, bb, c, facing);
            // In the last row c and d both lie at the bottom pole, as a and bb do at the top pole
            // in the first.
            if (r != rings - 1)
                b.AddTriangle(a, c, d, facing);
        }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float length, int cellsX, int cellsZ)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    Builder b(*mesh);
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            // Centred on the origin: a width of 10 runs from -5 to 5 in x. Neighbouring cells
            // share their vertices, since all normals point up.
            b.AddVertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, Vector3::up(), {u, v});
        }
    const auto at = [cellsX](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x)
            b.AddQuad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), Vector3::up());
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Ribbon(std::span<const Vector3> centre, std::span<const float> widths)
{
    return Ribbon(centre, widths, RibbonOptions{});
}

std::shared_ptr<Mesh> Mesh::Ribbon(std::span<const Vector3> centre, std::span<const float> widths,
                                   const RibbonOptions& options)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Ribbon";
    const std::size_t n = centre.size();
    // Unsuitable input gives an empty mesh, not null. Widths are either one for the whole strip or
    // one per point.
    if (n < 2 || (widths.size() != 1 && widths.size() != n))
        return mesh;
    Builder b(*mesh);
    const Vector3 up = options.up.normalized().sqrMagnitude() > 0.0f ? options.up.normalized() : Vector3::up();
    const float repeat = options.uvLengthMetres > 0.0f ? options.uvLengthMetres : 1.0f;
    // A closed strip repeats its first point at the end, so the texture wraps without a jump.
    const std::size_t rows = options.closed ? n + 1 : n;
    const int faces = options.doubleSided ? 2 : 1;
    float along = 0.0f;
    for (std::size_t row = 0; row < rows; ++row) {
        // In a closed strip the extra row n wraps to point 0 but keeps its own, larger v.
        const std::size_t i = row % n;
        if (row > 0)
            along += Vector3::Distance(centre[(row - 1) % n], centre[i]);
        const Vector3 tangent = TangentAt(centre, i, options.closed);
        // Points to the right of the direction of travel: with up = Y and a tangent of Z it is X.
        // A tangent parallel to up gives no side, hence the fallback.
        Vector3 side = Vector3::Cross(up, tangent).normalized();
        if (side.sqrMagnitude() == 0.0f)
            side = Vector3::right();
        const float w = widths.size() == 1 ? widths[0] : widths[i];
        // Distance along the line over the repeat length: at 4 metres per repeat, a 10 metre strip
        // ends at 2.5.
        const float v = along / repeat;
        // The back face needs its own vertices, because a vertex carries just one normal.
        for (int face = 0; face < faces; ++face) {
            const float sign = face == 0 ? 1.0f : -1.0f;
            // A vertical strip stands on the line and rises by w; a flat one extends half of w to
            // either side.
            if (options.vertical) {
                b.AddVertex(centre[i], side * sign, {0, v});
                b.AddVertex(centre[i] + up * w, side * sign, {1, v});
            } else {
                const Vector3 normal = Vector3::Cross(tangent, side).normalized() * sign;
                b.AddVertex(centre[i] - side * (w * 0.5f), normal, {0, v});
                b.AddVertex(centre[i] + side * (w * 0.5f), normal, {1, v});
            }
        }
    }
    const auto stride = static_cast<std::uint32_t>(2 * faces);
    for (std::size_t row = 0; row + 1 < rows; ++row)
        for (int face = 0; face < faces; ++face) {
            // Each row holds two vertices per face: with both faces the stride is 4, so the back
            // face of row 3 starts at 14.
            const auto i = static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(2 * face);
            // Taken from the stored normals, so the back face, with its opposite normals, also
            // gets the opposite winding.
            const Vector3 facing = mesh->normals[i] + mesh->normals[i + stride];
            b.AddQuad(i, i + stride, i + stride + 1, i + 1, facing);
        }
    mesh->RecalculateBounds();
    return mesh;
}
