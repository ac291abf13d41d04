/*
 * Builds meshes with the Mesh factories and checks their geometry: counts, winding, normals,
 * bounds and texture coordinates. A table of builders feeds one parameterised test, which compares
 * the vertex and index counts and then hands the mesh to a shared check of its shape. The single
 * tests after it pin down what that check can't see, such as which way a cylinder runs or where a
 * ribbon's edges lie. Later ones cover changing, copying, combining and trimming. None of them
 * opens a window.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Every builder's output: arrays agree, normals are unit length, and each triangle is clockwise
// seen from the side its vertex normals point to.
void ExpectWellFormed(const Mesh& mesh)
{
    // Has to hold before the loops below, which use the triangle indices on the vertex and normal
    // arrays unchecked. On a broken mesh the ASSERT leaves this helper, but the test that called
    // it carries on.
    ASSERT_TRUE(mesh.IsValid());
    for (const Vector3& n : mesh.normals)
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3 a = mesh.vertices[mesh.triangles[t]];
        const Vector3 b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3 c = mesh.vertices[mesh.triangles[t + 2]];
        // The length is twice the triangle's area, so two equal corners give zero. The direction
        // is the side from which a, b, c run clockwise: a = (0,0,0), b = (0,0,1), c = (1,0,0)
        // gives (0,1,0), straight up.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.magnitude(), 1e-7f) << "empty triangle " << t / 3;
        // The normals are summed because on a round surface the three differ; it is their common
        // direction that has to agree with the face.
        const Vector3 n = mesh.normals[mesh.triangles[t]] + mesh.normals[mesh.triangles[t + 1]] +
                          mesh.normals[mesh.triangles[t + 2]];
        EXPECT_GT(Vector3::Dot(face, n), 0.0f) << "triangle " << t / 3 << " faces away from its normals";
    }
}

struct BuilderCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    int vertices;
    int indices;
};

// Five points that bend, climb by 1 and end running along +X, so a ribbon over them has four
// segments, or five when closed.
const std::array<Vector3, 5> kLine{Vector3{0, 0, 0}, Vector3{0, 0, 10}, Vector3{5, 0, 20}, Vector3{15, 1, 25},
                                   Vector3{25, 1, 25}};
// A single width serves the whole line; otherwise a ribbon takes one per point.
const std::array<float, 1> kRibbonWidth{8.0f};

// A box and its mirror image beside it, put together.
std::shared_ptr<Mesh> BoxAndMirror()
{
    const std::shared_ptr<const Mesh> box = Mesh::Box();
    // The first part is stretched unevenly, which must not leave its normals longer or shorter
    // than 1. The second has a negative x scale, which turns triangles inside out unless combining
    // reverses their winding, and ExpectWellFormed would notice.
    const Mesh::CombineInstance parts[] = {
        {box, Matrix4x4::TRS({-1, 0, 0}, Quaternion::identity(), {1, 2, 1}), Color{1, 0, 0, 1}},
        {box, Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 30, 0), {-1, 1, 1}), Color{0, 0, 1, 1}},
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->CombineMeshes(parts);
    return mesh;
}

class MeshBuilders : public testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilders, CountsAndWindingMatchTheirNormals)
{
    const BuilderCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = c.build();
    EXPECT_EQ(mesh->vertexCount(), c.vertices);
    EXPECT_EQ(static_cast<int>(mesh->triangles.size()), c.indices);
    ExpectWellFormed(*mesh);
}

// Counts are written as sums so that the layout can be read from them. A cylinder of 16 segments
// has 17 vertices around each side ring, as the seam is doubled, and 18 in each cap with its
// centre: 70 in all. Asking for 1 segment must give the same as 3. A closed ribbon over five
// points has six pairs, 12 vertices, because the first pair is repeated at the end.
INSTANTIATE_TEST_SUITE_P(
    All, MeshBuilders,
    testing::Values(
        BuilderCase{"Box", [] { return Mesh::Box({2, 1, 4}); }, 24, 36},
        BuilderCase{"CylinderY", [] { return Mesh::Cylinder(0.5f, 2.0f, 16); }, 2 * 17 + 2 * 18, 12 * 16},
        BuilderCase{"CylinderX", [] { return Mesh::Cylinder(0.3f, 0.2f, 12, Mesh::Axis::X); }, 2 * 13 + 2 * 14, 12 * 12},
        BuilderCase{"CylinderTooFewSegments", [] { return Mesh::Cylinder(1.0f, 1.0f, 1); }, 2 * 4 + 2 * 5, 12 * 3},
        BuilderCase{"Sphere", [] { return Mesh::Sphere(1.5f, 12, 8); }, 9 * 13, 6 * 12 * 7},
        BuilderCase{"Cone", [] { return Mesh::Cone(0.5f, 0.0f, 1.0f, 10); }, 4 * 10 + 12, 2 * 10 * 3},
        BuilderCase{"Frustum", [] { return Mesh::Cone(0.5f, 0.2f, 1.0f, 8, Mesh::Axis::Z); }, 4 * 8 + 2 * 10, 8 * 6 + 2 * 8 * 3},
        BuilderCase{"Pyramid", [] { return Mesh::Cone(0.7f, 0.0f, 1.0f, 4); }, 4 * 4 + 6, 2 * 4 * 3},
        BuilderCase{"CombinedAndMirrored", BoxAndMirror, 48, 72},
        BuilderCase{"Plane", [] { return Mesh::Plane(10, 20, 4, 2); }, 5 * 3, 4 * 2 * 6},
        BuilderCase{"RibbonOpen", [] { return Mesh::Ribbon(kLine, kRibbonWidth); }, 10, 4 * 6},
        BuilderCase{"RibbonClosed", [] { return Mesh::Ribbon(kLine, kRibbonWidth, {.closed = true}); }, 12, 5 * 6},
        BuilderCase{"RibbonWall", [] { return Mesh::Ribbon(kLine, kRibbonWidth, {.vertical = true}); }, 10, 4 * 6},
        BuilderCase{"RibbonDoubleSided", [] { return Mesh::Ribbon(kLine, kRibbonWidth, {.doubleSided = true}); }, 20, 8 * 6}),
    [](const testing::TestParamInfo<BuilderCase>& param) { return param.param.name; });

TEST(Mesh, BoxSpansItsSizeAndFacesOutwards)
{
    const auto box = Mesh::Box({2, 1, 4});
    // Starting from a real vertex rather than from zero keeps the origin from counting as part of
    // the extent.
    Vector3 lo = box->vertices[0];
    Vector3 hi = box->vertices[0];
    for (std::size_t i = 0; i < box->vertices.size(); ++i) {
        lo = Vector3::Min(lo, box->vertices[i]);
        hi = Vector3::Max(hi, box->vertices[i]);
        // On a box centred at the origin every face normal points away from the centre.
        EXPECT_GT(Vector3::Dot(box->vertices[i], box->normals[i]), 0.0f);
    }
    EXPECT_EQ(lo, (Vector3{-1, -0.5f, -2}));
    EXPECT_EQ(hi, (Vector3{1, 0.5f, 2}));
}

TEST(Mesh, CylinderRunsAlongItsAxis)
{
    const auto cylinder = Mesh::Cylinder(0.25f, 3.0f, 10, Mesh::Axis::Z);
    for (const Vector3& v : cylinder->vertices) {
        EXPECT_LE(Mathf::Abs(v.z), 1.5f + 1e-5f);
        EXPECT_LE(Vector3(v.x, v.y, 0).magnitude(), 0.25f + 1e-5f);
    }
    // The farthest points are on the rims, half the length along and one radius out: the root of
    // 2.25 + 0.0625, about 1.521.
    EXPECT_NEAR(cylinder->boundsRadius(), Mathf::Sqrt(1.5f * 1.5f + 0.25f * 0.25f), 1e-3f);
}

TEST(Mesh, SphereVerticesLieOnItsSurface)
{
    const auto sphere = Mesh::Sphere(2.0f, 10, 6);
    for (const Vector3& v : sphere->vertices)
        EXPECT_NEAR(v.magnitude(), 2.0f, 1e-4f);
}

TEST(Mesh, FlatRibbonIsAsWideAsAskedAcrossItsLine)
{
    const std::array<Vector3, 3> line{Vector3{0, 0, 0}, Vector3{0, 0, 10}, Vector3{10, 0, 20}};
    const std::array<float, 3> widths{4.0f, 6.0f, 10.0f};
    const auto road = Mesh::Ribbon(line, widths);
    ASSERT_EQ(road->vertexCount(), 6);
    // Vertices come in pairs, left then right, so point i owns 2i and 2i + 1. At the middle point
    // the line turns by 45 degrees, and the pair there must still be exactly 6 apart and centred
    // on the point.
    for (int i = 0; i < 3; ++i) {
        const Vector3 left = road->vertices[static_cast<std::size_t>(2 * i)];
        const Vector3 right = road->vertices[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_NEAR(Vector3::Distance(left, right), widths[static_cast<std::size_t>(i)], 1e-4f);
        EXPECT_EQ((left + right) * 0.5f, line[static_cast<std::size_t>(i)]);
        EXPECT_EQ(road->normals[static_cast<std::size_t>(2 * i)], Vector3::up());
    }
    // Riding along +Z, the right edge (u = 1) is on the +X side.
    EXPECT_GT(road->vertices[1].x, road->vertices[0].x);
    EXPECT_EQ(road->uv[1].x, 1.0f);
    // v counts metres along the line in texture repeats (10 m each by default).
    EXPECT_NEAR(road->uv[2].y, 1.0f, 1e-5f);
}

TEST(Mesh, WallStandsOnItsLineAndFacesRight)
{
    const std::array<Vector3, 2> line{Vector3{0, 0, 0}, Vector3{0, 0, 10}};
    const std::array<float, 1> height{2.5f};
    // With `vertical` set the width is used as a height: the line becomes the bottom edge and the
    // second vertex of a pair stands 2.5 above the first.
    const auto wall = Mesh::Ribbon(line, height, {.vertical = true});
    ASSERT_EQ(wall->vertexCount(), 4);
    EXPECT_EQ(wall->vertices[0], Vector3::zero());
    EXPECT_EQ(wall->vertices[1], (Vector3{0, 2.5f, 0}));
    EXPECT_EQ(wall->normals[0], Vector3::right());
}

TEST(Mesh, RibbonRefusesUnusableInput)
{
    const std::array<Vector3, 1> onePoint{Vector3::zero()};
    const std::array<float, 2> twoWidths{1.0f, 2.0f};
    // Refused input gives an empty mesh, not a null pointer, so the result can be dereferenced.
    // One point makes no segment, and two widths fit neither the single-width form nor the five
    // points of kLine.
    EXPECT_EQ(Mesh::Ribbon(onePoint, kRibbonWidth)->vertexCount(), 0);
    EXPECT_EQ(Mesh::Ribbon(kLine, twoWidths)->vertexCount(), 0);
}

TEST(Mesh, RecalculateNormalsFollowsTheWinding)
{
    auto plane = Mesh::Plane(4, 4, 2, 2);
    // The normals are first turned the wrong way, so the test can't pass if recalculating leaves
    // them alone.
    for (Vector3& n : plane->normals)
        n = Vector3::down();
    plane->RecalculateNormals();
    for (const Vector3& n : plane->normals)
        EXPECT_EQ(n, Vector3::up());
}

TEST(Mesh, MismatchedArraysAreInvalid)
{
    auto box = Mesh::Box();
    box->colors.resize(3);
    EXPECT_FALSE(box->IsValid());
    // Clearing the colours removes the first mismatch, so the second failure has to come from the
    // triangles: index 999 is past the 24 vertices, and 37 indices don't make whole triangles.
    box->colors.clear();
    box->triangles.push_back(999);
    EXPECT_FALSE(box->IsValid());
}

TEST(Mesh, ChangesAndCopiesAreTracked)
{
    auto box = Mesh::Box();
    const std::uint32_t before = box->version();
    box->vertices[0] = {5, 5, 5};
    // The vertex was written straight into the array; this call is what has to renew the version
    // and the bounds.
    box->MarkChanged();
    EXPECT_NE(box->version(), before);
    // The bounds grew to hold the moved vertex.
    EXPECT_LE(Vector3::Distance(box->boundsCenter(), {5, 5, 5}), box->boundsRadius() + 1e-4f);
    // Three vertices share each corner of a box, so the old corner is still there after one has
    // moved. From (-0.5, -0.5, -0.5) to (5, 5, 5) is about 9.5, and a sphere holding both needs a
    // radius of at least 4.76.
    EXPECT_GT(box->boundsRadius(), 4.0f);
    const Mesh copy = *box;
    // A copy has equal arrays but is a mesh of its own, so it must not share the id.
    EXPECT_NE(copy.id(), box->id());
    EXPECT_EQ(copy.vertices, box->vertices);
}

} // namespace

TEST(Mesh, CombinedPartsKeepTheirPlaceAndColour)
{
    const std::shared_ptr<Mesh> mesh = BoxAndMirror();
    ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
    // Parts are appended in order, 24 vertices per box. The first box is centred on x = -1 with
    // half a unit to each side, and its half height of 0.5 is doubled to 1.
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(mesh->colors[i], (Color{1, 0, 0, 1}));
        EXPECT_NEAR(mesh->vertices[i].x, -1.0f, 0.5f + 1e-5f);
        EXPECT_NEAR(std::fabs(mesh->vertices[i].y), 1.0f, 1e-5f) << "scaled twice as tall";
    }
    for (std::size_t i = 24; i < 48; ++i)
        EXPECT_EQ(mesh->colors[i], (Color{0, 0, 1, 1}));
    // The first box alone would have a radius of about 1.22, so bounds taken from one part fall
    // short of 1.4.
    EXPECT_GT(mesh->boundsRadius(), 1.4f) << "the bounds cover both parts";
}

// A combined mesh or a trimmed one lives as long as its scene: arrays grown by doubling would
// keep up to twice the memory they use.
TEST(Mesh, BuiltMeshesKeepNoSpareCapacity)
{
    // Capacity equal to size means that no array holds unused room; an empty array has to have
    // none at all.
    const auto expectTight = [](const Mesh& m, const char* what) {
        EXPECT_EQ(m.vertices.capacity(), m.vertices.size()) << what;
        EXPECT_EQ(m.normals.capacity(), m.normals.size()) << what;
        EXPECT_EQ(m.colors.capacity(), m.colors.size()) << what;
        EXPECT_EQ(m.uv.capacity(), m.uv.size()) << what;
        EXPECT_EQ(m.triangles.capacity(), m.triangles.size()) << what;
    };
    const std::shared_ptr<const Mesh> box = Mesh::Box();
    std::vector<Mesh::CombineInstance> parts;
    for (int i = 0; i < 9; ++i)
        parts.push_back({box, Matrix4x4::TRS({static_cast<float>(i), 0, 0}, Quaternion::identity(), Vector3::one())});
    parts.push_back({nullptr, Matrix4x4::identity()});  // skipped, and not counted in
    Mesh combined;
    combined.CombineMeshes(parts);
    ASSERT_EQ(combined.vertexCount(), 9 * 24);
    expectTight(combined, "combined");

    // Grown one element at a time, so the arrays usually end up with room to spare: with doubling,
    // nine elements sit in space for sixteen. That gives TrimExcess something to release.
    Mesh appended;
    for (int i = 0; i < 9; ++i) {
        appended.vertices.push_back(Vector3{static_cast<float>(i), 0, 0});
        appended.normals.push_back(Vector3::up());
        appended.colors.push_back(Color::white());
        appended.triangles.insert(appended.triangles.end(), {0u, 0u, 0u});
    }
    appended.TrimExcess();
    ASSERT_EQ(appended.vertexCount(), 9);
    expectTight(appended, "appended, then trimmed");
}

TEST(Mesh, ConeNarrowsToItsTop)
{
    const std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 0.0f, 2.0f, 6);
    for (const Vector3& v : cone->vertices) {
        const float radius = Vector3{v.x, 0, v.z}.magnitude();
        // The base sits at y = -1, half the height below the origin. Its centre vertex has radius
        // 0, so here the radius is only limited from above. Elsewhere it must shrink evenly with
        // height, from 0.5 at y = -1 to 0 at y = 1.
        if (v.y < -1.0f + 1e-5f)
            EXPECT_LE(radius, 0.5f + 1e-4f) << "on the base";
        else
            EXPECT_NEAR(radius, 0.5f * (1.0f - (v.y + 1.0f) / 2.0f), 1e-4f) << "on the side";
    }
}
