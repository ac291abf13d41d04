/*
 * Makes what the player sees around a race: road paint, kerbs and wall boards, then trees, houses,
 * rocks and hills, and last the light, sky, fog and clouds. DressTrack writes coloured quads
 * straight into one mesh per stretch of road, while BuildScenery and BuildSky merge ready-made
 * shapes through MeshAssembly, so that many items share one object. The three entry functions use
 * none of each other's results and share only the constants and helpers at the top. Random
 * placement comes from seeded generators, the level's seed for scenery and hills and a fixed one
 * for the clouds, so draw order decides the layout.
 */
#include "scenes/race/RaceScenery.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "race/hud/ObjectMove.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/MeshAssembly.h"
#include "scenes/race/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr Color kLinePaint{0.92f, 0.92f, 0.88f, 1.0f};
constexpr Color kKerbRed{0.78f, 0.1f, 0.08f, 1.0f};
constexpr Color kKerbWhite{0.93f, 0.93f, 0.93f, 1.0f};
// The wall boards cycle through these four in order, so white comes between blue and orange. The
// index is taken modulo the array's size, so entries can be added or removed freely as long as one
// remains.
constexpr Color kBoardColours[] = {{0.12f, 0.3f, 0.68f, 1.0f}, {0.93f, 0.93f, 0.95f, 1.0f},
                                   {0.9f, 0.55f, 0.1f, 1.0f}, {0.93f, 0.93f, 0.95f, 1.0f}};
constexpr Color kWallRail{0.25f, 0.26f, 0.28f, 1.0f};
constexpr float kRailHeight = 0.14f;  // metres of the dark rail along the top of a wall

constexpr float kSceneryClearance = 4.0f;  // scenery keeps this far from the walls, metres
constexpr float kSceneryReach = 60.0f;     // and at most this far beyond that
constexpr int kHillCount = 22;
constexpr int kCloudCount = 14;
constexpr float kCloudDrift = 1.5f;        // metres per second along the world's z

// Appends a flat quad with its own vertices (so its colour does not bleed) facing `normal`.
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color)
{
    // Index of the first of the four new vertices. It must be read before the pushes below,
    // because the triangles are written relative to it.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vector3& v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(normal);
        m.colors.push_back(color);
    }
    // The corners must run round the outline, as the quad is split along a-c. Their turning
    // direction may be either: if the cross product points against `normal`, the triangles are
    // written in reverse. DressTrack relies on this, since it lists the corners of the left and
    // right walls in the same order although they face opposite ways.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(face, normal) >= 0.0f)
        m.triangles.insert(m.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    else
        m.triangles.insert(m.triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

// A strip on the road between two offsets, from one distance along the line to another, in steps of the samples.
void RoadStrip(const TrackGeometry& track, float from, float to, float left, float right, Color color, Mesh& m)
{
    // Average sample spacing, so a strip bends about as finely as the line itself: 1000 m with 500
    // samples gives pieces of 2 m.
    const float step = track.length() / static_cast<float>(track.samples().size());
    // The millimetre of tolerance stops rounding in the repeated additions from leaving a sliver
    // of a quad at the end.
    for (float d = from; d < to - 1e-3f; d += step) {
        // The last piece is cut at `to`. With 2 m steps, a strip from 0 to 5 m becomes pieces of
        // 2, 2 and 1 m.
        const float e = std::min(d + step, to);
        const TrackGeometry::Sample a = track.At(d);
        const TrackGeometry::Sample b = track.At(e);
        const Vector3 lift{0.0f, RaceScenery::kPaintLift, 0.0f};
        Quad(m, a.position + a.right * left + lift, b.position + b.right * left + lift, b.position + b.right * right + lift,
             a.position + a.right * right + lift, Vector3::up(), color);
    }
}

// Wraps a finished mesh in an object of its own. Fill the mesh completely before the call, since
// it is trimmed and marked as changed here; a null parent puts the object at the top of the scene.
GameObject* MeshObject(const char* name, GameObject* parent, std::shared_ptr<Mesh> mesh, bool doubleSided = false)
{
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    mesh->TrimExcess();
    mesh->MarkChanged();
    go->AddComponent<MeshFilter>(std::move(mesh));
    Material material;
    material.vertexColors = true;
    material.doubleSided = doubleSided;
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// ---- scenery items, each around its own base point ----------------------------------------

using Random = std::mt19937;

// Each call advances the generator, so adding, removing or reordering a draw changes everything
// placed after it for the same seed. The standard leaves the distribution's algorithm open, so
// another standard library may also give another layout.
float Uniform(Random& r, float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(r);
}

// A trunk with three lumpy crowns stacked on it. At scale 1 they sit at 3.4, 4.3 and 5.2 m with
// widths of 3.2, 2.6 and 2.0 m, smaller and lighter towards the top. The braces around the offset
// matter: they fix the order of its two random draws, which function arguments would not.
void Tree(MeshAssembly& a, Vector3 at, float scale, Random& r)
{
    const auto& sh = MeshAssembly::shapes();
    const Color bark{0.36f, 0.24f, 0.14f, 1.0f};
    a.Add(sh.cylinderY, at + Vector3{0.0f, 1.4f * scale, 0.0f}, Vector3{0.35f, 2.8f, 0.35f} * scale, bark);
    const float green = Uniform(r, 0.35f, 0.55f);
    for (int k = 0; k < 3; ++k) {
        const Vector3 offset{Uniform(r, -0.8f, 0.8f), 3.4f + 0.9f * static_cast<float>(k), Uniform(r, -0.8f, 0.8f)};
        const float size = (3.2f - 0.6f * static_cast<float>(k)) * scale;
        a.Add(sh.lumpySphere, at + offset * scale, {size, size * 0.85f, size},
              Color{0.14f + 0.05f * static_cast<float>(k), green + 0.04f * static_cast<float>(k), 0.15f, 1.0f});
    }
}

// Three cones on a short trunk, at scale 1 centred at 2.4, 3.9 and 5.4 m and 3.2, 2.4 and 1.6 m
// wide. They are 2.6 m tall but only 1.5 m apart, so they overlap and leave no trunk showing
// between them.
void Pine(MeshAssembly& a, Vector3 at, float scale, Random& r)
{
    const auto& sh = MeshAssembly::shapes();
    a.Add(sh.cylinderY, at + Vector3{0.0f, 0.8f * scale, 0.0f}, Vector3{0.3f, 1.6f, 0.3f} * scale,
          Color{0.32f, 0.22f, 0.13f, 1.0f});
    const float green = Uniform(r, 0.26f, 0.36f);
    for (int k = 0; k < 3; ++k) {
        const float f = static_cast<float>(k);
        a.Add(sh.cone, at + Vector3{0.0f, (2.4f + 1.5f * f) * scale, 0.0f},
              Vector3{3.2f - 0.8f * f, 2.6f, 3.2f - 0.8f * f} * scale, Color{0.1f, green + 0.03f * f, 0.14f, 1.0f});
    }
}

// Roughly one building in three is a square flat-topped tower, the others are houses with a
// pitched roof and a door. Every part is offset and rotated by the same `turn`, so the building
// stays in one piece at any yaw. The two kinds use different numbers of random draws, so changing
// the tower share also moves the items that follow.
void Building(MeshAssembly& a, Vector3 at, float yaw, float scale, Random& r)
{
    const auto& sh = MeshAssembly::shapes();
    const Quaternion turn = Quaternion::Euler(0.0f, yaw, 0.0f);
    const bool tower = Uniform(r, 0.0f, 1.0f) < 0.35f;
    const float width = (tower ? Uniform(r, 6.0f, 9.0f) : Uniform(r, 6.0f, 11.0f)) * scale;
    const float depth = (tower ? width : Uniform(r, 5.0f, 8.0f) * scale);
    // The cast drops the fraction, giving towers 4 to 8 floors and houses 1 or 2. A draw of 5.7
    // makes 5 floors and a height of 15 m; `scale` alters the footprint only.
    const int floors = tower ? static_cast<int>(Uniform(r, 4.0f, 9.0f)) : static_cast<int>(Uniform(r, 1.0f, 3.0f));
    const float floorHeight = 3.0f;
    const float height = floorHeight * static_cast<float>(floors);
    static constexpr Color kWalls[] = {{0.85f, 0.78f, 0.64f, 1.0f}, {0.72f, 0.46f, 0.36f, 1.0f}, {0.82f, 0.82f, 0.8f, 1.0f},
                                       {0.55f, 0.62f, 0.7f, 1.0f},  {0.9f, 0.7f, 0.45f, 1.0f}};
    // The upper bound stays below 5 so that the truncated index cannot pass the last of the five
    // colours.
    const Color wall = kWalls[static_cast<std::size_t>(Uniform(r, 0.0f, 4.99f))];
    const Color window{0.16f, 0.22f, 0.3f, 1.0f};
    a.Add(sh.box, at + turn * Vector3{0.0f, 0.5f * height, 0.0f}, {width, height, depth}, wall, turn);
    // Rows of windows: a dark band on every face of every floor, a little proud of the walls.
    for (int f = 0; f < floors; ++f) {
        // Bands are centred a little above mid-floor: 1.65 m on the ground floor, 4.65 m on the
        // next.
        const float y = floorHeight * (static_cast<float>(f) + 0.55f);
        // This box is longer than the walls in x and shows on the two side faces; the next one
        // does the same in z for front and back. Each stands out 3 cm, which keeps its surface
        // from coinciding with the wall and flickering.
        a.Add(sh.box, at + turn * Vector3{0.0f, y, 0.0f}, {width + 0.06f, 1.1f, depth * 0.8f}, window, turn);
        a.Add(sh.box, at + turn * Vector3{0.0f, y, 0.0f}, {width * 0.8f, 1.1f, depth + 0.06f}, window, turn);
    }
    if (tower) {
        a.Add(sh.box, at + turn * Vector3{0.0f, height + 0.3f, 0.0f}, {width + 0.3f, 0.6f, depth + 0.3f},
              Color{0.35f, 0.35f, 0.37f, 1.0f}, turn);
    } else {
        // A pitched roof: a three-sided prism along the building's width, ridge up.
        const Color tiles = Uniform(r, 0.0f, 1.0f) < 0.5f ? Color{0.62f, 0.22f, 0.16f, 1.0f} : Color{0.3f, 0.32f, 0.36f, 1.0f};
        // Roof height follows the depth: a house 6 m deep gets 2.7, which makes the prism's
        // vertical scale 3.78 and puts its centre 0.81 m above the walls.
        const float roof = 0.45f * depth;
        a.Add(sh.prismX, at + turn * Vector3{0.0f, height + 0.3f * roof, 0.0f}, {width + 0.4f, roof * 1.4f, depth * 1.15f},
              tiles, turn);
        // The door stands 6 cm out from the front wall, twice as far as the window band, so it
        // covers the band where the two cross on the ground floor.
        a.Add(sh.box, at + turn * Vector3{0.0f, 1.1f, 0.5f * depth + 0.03f}, {1.1f, 2.2f, 0.06f}, Color{0.3f, 0.2f, 0.12f, 1.0f},
              turn);
    }
}

void Rock(MeshAssembly& a, Vector3 at, float scale, Random& r)
{
    const float grey = Uniform(r, 0.42f, 0.56f);
    a.Add(MeshAssembly::shapes().lumpySphere, at + Vector3{0.0f, 0.35f * scale, 0.0f}, Vector3{2.2f, 1.3f, 1.7f} * scale,
          Color{grey, grey, grey * 0.95f, 1.0f}, Quaternion::Euler(0.0f, Uniform(r, 0.0f, 180.0f), 0.0f));
    a.Add(MeshAssembly::shapes().lumpySphere, at + Vector3{0.9f, 0.2f, 0.4f} * scale, Vector3{0.9f, 0.6f, 0.8f} * scale,
          Color{grey * 0.9f, grey * 0.9f, grey * 0.85f, 1.0f});
}

} // namespace

// Builds paint and kerbs from the fine line and the wall boards from the coarse one, all sorted by
// distance into the same stretch meshes. `footing` is how far the boards reach below the road's
// edge.
void RaceScenery::DressTrack(const TrackGeometry& fine, const TrackGeometry& coarse, const LevelData& level, float footing)
{
    GameObject* root = GameObject::Create("TrackDressing");
    const float half = 0.5f * level.roadWidth;
    // Rounded up, so a track 2.3 stretches long gets three meshes, and a very short one still gets
    // one.
    const int stretches = std::max(1, static_cast<int>(std::ceil(fine.length() / kDressingStretch)));
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int k = 0; k < stretches; ++k)
        meshes.push_back(std::make_shared<Mesh>());
    const auto stretchOf = [&](float distance) -> Mesh& {
        // The clamp catches a distance at or past the end of the fine line, which can come from
        // the coarse line, whose length need not be equal. A strip goes whole into the stretch
        // where it starts, even if it runs over the boundary.
        const int k = std::clamp(static_cast<int>(distance / kDressingStretch), 0, stretches - 1);
        return *meshes[static_cast<std::size_t>(k)];
    };

    // The dashed centre line.
    for (float d = 0.0f; d + kDashLength <= fine.length(); d += kDashLength + kDashGap)
        RoadStrip(fine, d, d + kDashLength, -0.5f * kCentreLineWidth, 0.5f * kCentreLineWidth, kLinePaint, stretchOf(d));
    // Red and white kerbs along both edges.
    int block = 0;
    // `block` counts along with the distance, so both edges show the same colour at the same
    // place.
    for (float d = 0.0f; d < fine.length() - 1e-3f; d += kKerbBlock, ++block) {
        const float to = std::min(d + kKerbBlock, fine.length());
        const Color colour = block % 2 == 0 ? kKerbRed : kKerbWhite;
        RoadStrip(fine, d, to, -half, -half + kKerbWidth, colour, stretchOf(d));
        RoadStrip(fine, d, to, half - kKerbWidth, half, colour, stretchOf(d));
    }
    // The walls' boards, facing the road, on the walls' own line.
    const auto& samples = coarse.samples();
    const std::size_t n = samples.size();
    for (const float offset : {-half, half}) {
        // `right` points away from the road at the right wall and towards it at the left, so the
        // sign is flipped for positive offsets to make both normals face the road.
        const float inward = offset > 0.0f ? -1.0f : 1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const TrackGeometry::Sample& a = samples[i];
            // The modulo joins the last sample to the first and closes the wall round the lap.
            const TrackGeometry::Sample& b = samples[(i + 1) % n];
            // The colour is chosen once per sample interval, so a board begins and ends at
            // samples, not exactly at multiples of kWallBoard.
            const auto board = static_cast<std::size_t>(a.distance / kWallBoard) % std::size(kBoardColours);
            const Vector3 pa = a.position + a.right * offset;
            const Vector3 pb = b.position + b.right * offset;
            const Vector3 normal = (a.right + b.right).normalized() * inward;
            const float top = level.wallHeight - kRailHeight;
            Mesh& m = stretchOf(a.distance);
            Quad(m, pa + Vector3{0, -footing, 0}, pb + Vector3{0, -footing, 0}, pb + Vector3{0, top, 0}, pa + Vector3{0, top, 0},
                 normal, kBoardColours[board]);
            Quad(m, pa + Vector3{0, top, 0}, pb + Vector3{0, top, 0}, pb + Vector3{0, level.wallHeight, 0},
                 pa + Vector3{0, level.wallHeight, 0}, normal, kWallRail);
        }
    }
    for (int k = 0; k < stretches; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Stretch_%02d", k);
        meshes[static_cast<std::size_t>(k)]->name = name;
        // Double-sided: the walls show their boards from behind too.
        MeshObject(name, root, meshes[static_cast<std::size_t>(k)], true);
    }
}

// Scatters items beside the road by trial and rejection, merges them by ground patch, then rings
// the track with hills. Scenery and hills draw from the same generator, so a change to the items
// also changes the hills.
void RaceScenery::BuildScenery(const TrackGeometry& track, const LevelData& level, float groundY)
{
    GameObject* root = GameObject::Create("Scenery");
    Random random(static_cast<std::uint32_t>(level.scenerySeed));
    const float clear = 0.5f * level.roadWidth + kSceneryClearance;
    const auto& samples = track.samples();
    // Items go into the assembly of their patch, placed relative to the patch's corner.
    std::map<std::pair<int, int>, MeshAssembly> patches;
    int placed = 0;
    // The limit of ten tries per wanted item ends the loop on a track with little free ground;
    // such a level simply gets fewer items.
    for (int attempt = 0; placed < level.sceneryCount && attempt < level.sceneryCount * 10; ++attempt) {
        // One draw picks the kind: 40% trees, 22% pines, 26% buildings and 12% rocks. The limits
        // 0.62 and 0.88 are repeated in the spread below and in the choice further down, and must
        // be changed together.
        const float kind = Uniform(random, 0.0f, 1.0f);
        const float scale = Uniform(random, 0.7f, 1.3f);
        // How far the item spreads round its base point: it keeps that much more from the road.
        const float spread = (kind < 0.62f ? 2.5f : kind < 0.88f ? 10.0f : 2.0f) * scale;
        // Measured from the centre line. On a 10 m road `clear` is 9 m; a building at scale 1.2
        // spreads 12 m, so it stands between 21 and 81 m out.
        const float keep = clear + spread;
        const TrackGeometry::Sample s = track.At(Uniform(random, 0.0f, 1.0f) * track.length());
        const float side = Uniform(random, 0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        const Vector3 at = s.position + s.right * (side * (keep + Uniform(random, 0.0f, 1.0f) * kSceneryReach));
        // Keep clear of every part of the road, also where the track comes back near itself.
        bool free = true;
        for (const TrackGeometry::Sample& other : samples) {
            Vector3 d = other.position - at;
            // Height is ignored, so a stretch of road passing higher or lower still keeps the item
            // away.
            d.y = 0.0f;
            if (d.sqrMagnitude() < keep * keep) {
                free = false;
                break;
            }
        }
        if (!free)
            continue;
        // Floor, not a plain cast, so that negative coordinates work: x at -0.3 of a patch belongs
        // to patch -1, whereas a cast would give 0 and merge the patches on both sides of the
        // axis.
        const std::pair<int, int> key{static_cast<int>(std::floor(at.x / kSceneryPatch)),
                                      static_cast<int>(std::floor(at.z / kSceneryPatch))};
        const Vector3 corner{static_cast<float>(key.first) * kSceneryPatch, s.position.y, static_cast<float>(key.second) * kSceneryPatch};
        // Height is left at zero because the patch object is later set at `groundY`: items stand
        // on the ground plane, not at the height of the road beside them.
        const Vector3 local{at.x - corner.x, 0.0f, at.z - corner.z};
        // Created on the first accepted item, so no patch ends up empty.
        MeshAssembly& patch = patches[key];
        // A building stands square to the road, the rest at any angle.
        const float roadYaw = std::atan2(s.forward.x, s.forward.z) * Mathf::Rad2Deg;
        if (kind < 0.4f)
            Tree(patch, local, scale, random);
        else if (kind < 0.62f)
            Pine(patch, local, scale, random);
        else if (kind < 0.88f)
            Building(patch, local, roadYaw, scale, random);
        else
            Rock(patch, local, scale, random);
        ++placed;
    }
    for (auto& [key, patch] : patches) {
        char name[40];
        std::snprintf(name, sizeof name, "Scenery_%d_%d", key.first, key.second);
        GameObject* go = patch.CreateObject(name, root->transform());
        go->transform()->SetPosition({static_cast<float>(key.first) * kSceneryPatch, groundY, static_cast<float>(key.second) * kSceneryPatch});
    }

    // Hills round the horizon, beyond the scenery, one mesh.
    Vector3 low{1e9f, 0.0f, 1e9f};
    Vector3 high{-1e9f, 0.0f, -1e9f};
    for (const TrackGeometry::Sample& s : samples) {
        low = Vector3::Min(low, s.position);
        high = Vector3::Max(high, s.position);
    }
    const Vector3 centre{0.5f * (low.x + high.x), groundY, 0.5f * (low.z + high.z)};
    // Half the longer side of the track's bounding box. A track of 400 by 250 m gives 200, which
    // puts the hill centres 350 to 430 m from the middle.
    const float extent = 0.5f * Mathf::Max(high.x - low.x, high.z - low.z);
    MeshAssembly hills;
    for (int k = 0; k < kHillCount; ++k) {
        // Each hill has its own slot of about 16 degrees and strays at most 0.3 of a slot from it,
        // so neighbours never swap places or leave a wide gap.
        const float angle = 2.0f * Mathf::PI * (static_cast<float>(k) + Uniform(random, -0.3f, 0.3f)) / kHillCount;
        const float distance = extent + Uniform(random, 150.0f, 230.0f);
        const float radius = Uniform(random, 70.0f, 140.0f);
        const float height = Uniform(random, 22.0f, 60.0f);
        // Lowered by 2 m so that the foot of the hill is sunk into the ground.
        const Vector3 at{std::cos(angle) * distance, 0.5f * height - 2.0f, std::sin(angle) * distance};
        const float shade = Uniform(random, 0.0f, 1.0f);
        hills.Add(MeshAssembly::shapes().cone, at, {2.0f * radius, height, 2.0f * radius},
                  Color{0.26f + 0.08f * shade, 0.42f + 0.1f * shade, 0.24f, 1.0f},
                  Quaternion::Euler(0.0f, Uniform(random, 0.0f, 90.0f), 0.0f));
    }
    GameObject* hillObject = hills.CreateObject("Hills", nullptr);
    hillObject->transform()->SetPosition(centre);
}

// Sets up the light, the sky colours with the matching fog, and the clouds. The track serves only
// to centre the clouds.
void RaceScenery::BuildSky(const TrackGeometry& track)
{
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    Light* light = sun->AddComponent<Light>();
    light->ambientColor = Color{0.46f, 0.5f, 0.58f, 1.0f};
    GameObject* settings = GameObject::Create("RenderSettings");
    RenderSettings* sky = settings->AddComponent<RenderSettings>();
    // A hazy horizon: the fog takes the horizon's colour, and the ground beyond the hills
    // fades into it, so no hard line divides land and sky.
    sky->skyTopColor = Color{0.22f, 0.45f, 0.78f, 1.0f};
    sky->skyHorizonColor = Color{0.76f, 0.84f, 0.92f, 1.0f};
    sky->skyGroundColor = Color{0.62f, 0.7f, 0.66f, 1.0f};
    // Copied, so the horizon colour must be set before this line.
    sky->fogColor = sky->skyHorizonColor;
    sky->fogStartDistance = 140.0f;
    sky->fogEndDistance = 650.0f;

    // Clouds drifting slowly over the track.
    Random random(7u);
    Vector3 middle;
    for (const TrackGeometry::Sample& s : track.samples())
        middle += s.position;
    // Without samples the division is skipped and the clouds stay around the starting value of
    // `middle`.
    if (!track.samples().empty())
        middle = middle / static_cast<float>(track.samples().size());
    MeshAssembly clouds;
    for (int k = 0; k < kCloudCount; ++k) {
        // Relative to the track's mean position: up to 450 m away along x and z, and 110 to 170 m
        // above it.
        const Vector3 at{Uniform(random, -450.0f, 450.0f), Uniform(random, 110.0f, 170.0f), Uniform(random, -450.0f, 450.0f)};
        for (int puff = 0; puff < 3; ++puff) {
            const Vector3 offset{Uniform(random, -18.0f, 18.0f), Uniform(random, -3.0f, 3.0f), Uniform(random, -10.0f, 10.0f)};
            const float size = Uniform(random, 25.0f, 45.0f);
            // Three flattened puffs, offset mostly sideways, overlap into one cloud.
            clouds.Add(MeshAssembly::shapes().lumpySphere, at + offset, {size, size * 0.35f, size * 0.7f}, Color::white());
        }
    }
    GameObject* cloudObject = GameObject::Create("Clouds");
    cloudObject->transform()->SetPosition(middle);
    // Uses Build rather than CreateObject because the clouds need a material of their own: unlit,
    // so they stay white whatever the light.
    cloudObject->AddComponent<MeshFilter>(clouds.Build("Clouds"));
    Material white;
    white.vertexColors = true;
    white.unlit = true;
    cloudObject->AddComponent<MeshRenderer>(white);
    // All clouds are one mesh on one object, so they drift together and keep their spacing.
    cloudObject->AddComponent<ObjectMove>()->timeToReachTarget = kCloudDrift;
}
