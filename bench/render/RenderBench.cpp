// Frame time of a race-like scene at 1280 x 720 in a real window: a 600 m ring road with walls,
// scenery, a bike with its rider seen by a chase camera, and a race UI with a changing speed text.
// Needs a display (Xvfb and Mesa's software renderer will do). Counters: the median and 95th
// percentile frame in milliseconds, the median frames per second, and the peak memory of the
// process in megabytes. Set TILTRIDER_BENCH_SCREENSHOT=FILE to keep a picture of the last frame.

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// Only a base radius: TrackPoint stretches it to 118.75 m along x and shrinks it to 76 m along z,
// so changing it resizes road, walls, scenery and lap time together.
constexpr float kTrackRadius = 95.0f;  // metres: about 600 m round
constexpr int kTrackPoints = 160;
constexpr float kRoadWidth = 12.0f;   // metres
constexpr float kWallHeight = 1.2f;   // metres
// Counts items, not objects. Of 200 items, 67 are buildings with one mesh and 133 are trees with
// two, which makes 333 mesh objects.
constexpr int kSceneryBoxes = 200;
constexpr float kBikeSpeed = 60.0f;   // metres per second along the track: a lap in the 600 frames measured
constexpr int kWarmupFrames = 30;

// The sine and cosine repeat, so t slightly above 1 is valid and the look-ahead calls need no wrap
// at the seam. The height runs through three waves of 2 m a lap: t = 0 gives (118.75, 0, 0) and t
// = 0.25 gives (0, -2, 76).
Vector3 TrackPoint(float t)
{
    // An oval with a gentle rise and fall, t in 0..1 once round.
    const float a = t * 2.0f * Mathf::PI;
    return {kTrackRadius * 1.25f * Mathf::Cos(a), 2.0f * Mathf::Sin(3.0f * a), kTrackRadius * 0.8f * Mathf::Sin(a)};
}

// Samples the track at t = 0 to 159/160, shifted sideways by sideOffset metres. The first point is
// not repeated at the end, so a mesh made from the line has to be closed by its builder.
std::vector<Vector3> TrackLine(float sideOffset)
{
    std::vector<Vector3> line;
    for (int i = 0; i < kTrackPoints; ++i) {
        const float t = static_cast<float>(i) / kTrackPoints;
        const Vector3 p = TrackPoint(t);
        const Vector3 ahead = TrackPoint(t + 1e-3f) - p;
        // Crossing with up drops the slope, so the offset stays level, and normalising makes
        // sideOffset true metres. Positive is outside the oval: at t = 0 the track heads along +z
        // and right is +x, so an offset of 6 moves x from 118.75 to 124.75.
        const Vector3 right = Vector3::Cross(Vector3::up(), ahead).normalized();
        line.push_back(p + right * sideOffset);
    }
    return line;
}

std::shared_ptr<Texture2D> AsphaltTexture()
{
    auto texture = std::make_shared<Texture2D>(64, 64);
    // A fixed seed, so repeated runs draw the same grain.
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> grain(0.0f, 0.08f);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pale paint: a dash four texels wide in the middle over half the tile's rows, which
            // leaves a gap when the tile repeats, and a two-texel line along both edges.
            const bool line = (x >= 30 && x <= 33 && y < 32) || x < 2 || x > 61;
            const float g = 0.28f + grain(noise);
            texture->SetPixel(x, y, line ? Color(0.95f, 0.95f, 0.9f) : Color(g, g, g * 1.05f));
        }
    texture->Apply();
    return texture;
}

// The mesh is passed as a shared pointer so many objects can use one, while the material comes by
// value and can differ per object. The object is returned so that callers can place or tag it in
// the same statement.
GameObject* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, Material material, Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

Material Plain(Color color)
{
    Material m;
    m.color = color;
    return m;
}

// Drives the bike round the track and keeps the camera behind it, as the chase camera does.
class ChaseRig : public Component {
public:
    // BuildRaceScene fills in these three pointers; Update uses them unchecked, so they must be
    // set before the first frame runs.
    Transform* bike = nullptr;
    Transform* cameraTransform = nullptr;
    Text* speedText = nullptr;
    float t = 0.0f;

    void Update() override
    {
        // Metres travelled become a fraction of a lap by dividing by the plain circle's 597 m; a
        // step of 1/60 s is 1 m, or about 0.0017 of a lap. As the track is an oval, the real speed
        // swings between about 48 and 75 m/s.
        t += kBikeSpeed * Time::deltaTime() / (2.0f * Mathf::PI * kTrackRadius);
        // Keeps the part beyond a full lap, so 1.0006 becomes 0.0006 and the ride runs on without
        // a jump.
        t -= Mathf::Floor(t);
        const Vector3 p = TrackPoint(t);
        const Vector3 ahead = (TrackPoint(t + 1e-3f) - p).normalized();
        // The wheel centres are at the bike's local height 0 with a radius of 0.33 m, so a lift of
        // 0.35 m puts the tyres 0.02 m above the track line, the height the road mesh is raised
        // to.
        bike->SetPosition(p + Vector3{0, 0.35f, 0});
        bike->SetRotation(Quaternion::LookRotation(ahead));
        cameraTransform->SetPosition(p - ahead * 6.0f + Vector3{0, 2.6f, 0});
        // Follows the camera's move because the direction depends on where it now stands. The
        // target is 4 m in front of the bike, which tilts the view slightly down.
        cameraTransform->LookAt(p + ahead * 4.0f + Vector3{0, 0.8f, 0});
        // A changing number, as the speed read-out is.
        speedText->text = std::to_string(80 + (Time::frameCount() % 40)) + " km/h";
    }
};

void BuildRaceScene()
{
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>();
    GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();

    AddMesh("Ground", Mesh::Plane(1200, 1200, 4, 4), Plain(Color(0.30f, 0.52f, 0.22f)));
    const std::vector<Vector3> centre = TrackLine(0.0f);
    const std::vector<float> width{kRoadWidth};
    Material asphalt;
    asphalt.mainTexture = AsphaltTexture();
    AddMesh("Road", Mesh::Ribbon(centre, width, {.closed = true, .uvLengthMetres = 12.0f}), asphalt)
        ->transform()->SetPosition({0, 0.02f, 0});
    const std::vector<float> wall{kWallHeight};
    // The walls stand on the road's edges, 6 m either side of the centre line: the negative side
    // is the inner wall, in red, and the positive side the outer one, in near white.
    for (const float side : {-kRoadWidth * 0.5f, kRoadWidth * 0.5f}) {
        const std::vector<Vector3> line = TrackLine(side);
        Material stripes;
        stripes.color = side < 0 ? Color(0.85f, 0.1f, 0.1f) : Color(0.92f, 0.92f, 0.92f);
        stripes.doubleSided = true;
        AddMesh("wall", Mesh::Ribbon(line, wall, {.closed = true, .vertical = true}), stripes)->tag = "wall";
    }

    // Scenery: a few shared meshes on many objects, outside the walls.
    const auto trunk = Mesh::Cylinder(0.3f, 3.0f, 10);
    const auto crown = Mesh::Sphere(2.0f, 12, 8);
    const auto building = Mesh::Box({8, 10, 8});
    // Seeded so that the layout, and with it the drawing load, repeats from run to run.
    std::mt19937 place(42);
    std::uniform_real_distribution<float> along(0.0f, 1.0f);
    // Measured from the centre line. Even a building at 14 m, whose corner reaches 5.7 m from its
    // middle, stays clear of the wall at 6 m.
    std::uniform_real_distribution<float> away(14.0f, 80.0f);
    for (int i = 0; i < kSceneryBoxes; ++i) {
        const float t = along(place);
        const Vector3 p = TrackPoint(t);
        const Vector3 ahead = TrackPoint(t + 1e-3f) - p;
        const Vector3 right = Vector3::Cross(Vector3::up(), ahead).normalized();
        // Even items go outside the oval and odd ones inside.
        const Vector3 at = p + right * (i % 2 == 0 ? away(place) : -away(place));
        GameObject* item = nullptr;
        if (i % 3 == 0) {
            item = AddMesh("Building", building, Plain(Color(0.75f, 0.70f, 0.62f)));
            // The track's height is dropped and half the building's 10 m used instead, so it
            // stands on the ground at 0; trunks do the same with half of 3 m.
            item->transform()->SetPosition({at.x, 5.0f, at.z});
        } else {
            item = AddMesh("Tree", trunk, Plain(Color(0.45f, 0.3f, 0.18f)));
            item->transform()->SetPosition({at.x, 1.5f, at.z});
            AddMesh("Crown", crown, Plain(Color(0.18f, 0.45f, 0.16f)), item->transform())
                ->transform()->SetLocalPosition({0, 2.5f, 0});
        }
    }

    // The bike: wheels, frame, tank, seat, bars, and a rider.
    GameObject* bike = GameObject::Create("YOU");
    const auto wheel = Mesh::Cylinder(0.33f, 0.12f, 20, Mesh::Axis::X);
    const Material tyre = Plain(Color(0.08f, 0.08f, 0.08f));
    const Material paint = Plain(Color(0.1f, 0.35f, 0.9f));
    const Material chrome = Plain(Color(0.8f, 0.8f, 0.82f));
    const Material suit = Plain(Color(0.9f, 0.75f, 0.1f));
    // One row per part, placed relative to the bike with +z as the front. The parts become
    // children of the bike, so ChaseRig moves only the parent.
    struct Part {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Material material;
        Vector3 position;
    };
    const Part parts[] = {
        {"FrontWheel", wheel, tyre, {0, 0, 0.7f}},          {"RearWheel", wheel, tyre, {0, 0, -0.7f}},
        {"Frame", Mesh::Box({0.2f, 0.3f, 1.2f}), paint, {0, 0.35f, 0}},
        {"Tank", Mesh::Box({0.35f, 0.25f, 0.5f}), paint, {0, 0.6f, 0.2f}},
        {"Seat", Mesh::Box({0.3f, 0.1f, 0.5f}), tyre, {0, 0.62f, -0.3f}},
        {"Fork", Mesh::Cylinder(0.04f, 0.8f, 8), chrome, {0, 0.4f, 0.62f}},
        {"Bars", Mesh::Cylinder(0.03f, 0.7f, 8, Mesh::Axis::X), chrome, {0, 0.85f, 0.5f}},
        {"Exhaust", Mesh::Cylinder(0.06f, 0.6f, 10, Mesh::Axis::Z), chrome, {0.18f, 0.2f, -0.45f}},
        {"Head", Mesh::Sphere(0.16f, 14, 10), paint, {0, 1.45f, 0.05f}},
        {"Torso", Mesh::Box({0.4f, 0.55f, 0.25f}), suit, {0, 1.05f, -0.1f}},
        {"LeftArm", Mesh::Box({0.09f, 0.09f, 0.5f}), suit, {-0.22f, 1.05f, 0.2f}},
        {"RightArm", Mesh::Box({0.09f, 0.09f, 0.5f}), suit, {0.22f, 1.05f, 0.2f}},
        {"LeftLeg", Mesh::Box({0.12f, 0.12f, 0.55f}), suit, {-0.18f, 0.7f, -0.05f}},
        {"RightLeg", Mesh::Box({0.12f, 0.12f, 0.55f}), suit, {0.18f, 0.7f, -0.05f}},
        {"Light", Mesh::Sphere(0.08f, 10, 6), chrome, {0, 0.75f, 0.72f}},
    };
    for (const Part& part : parts)
        AddMesh(part.name, part.mesh, part.material, bike->transform())->transform()->SetLocalPosition(part.position);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 800.0f;

    // The race UI: standings, lap and position, speed, countdown lights and the control buttons.
    Canvas* canvas = DefaultControls::CreateCanvas("RaceCanvas");
    Transform* root = canvas->transform();
    // The cast is unchecked, so pass only transforms of UI controls. Using one anchor for both
    // corners pins the control to a point and keeps its size: {0, 1} is the top left of the
    // parent, and offsets from there go right and down as {140, -110}.
    const auto place2d = [](Transform* t, Vector2 anchor, Vector2 position) {
        auto* rt = static_cast<RectTransform*>(t);
        rt->SetAnchors(anchor, anchor);
        rt->SetAnchoredPosition(position);
    };
    Image* standings = DefaultControls::CreateImage("Standings", root, {260, 200}, Color(0, 0, 0, 0.45f));
    place2d(standings->transform(), {0, 1}, {140, -110});
    const char* names[] = {"1 YOU", "2 Rider A", "3 Rider B", "4 Rider C", "5 Rider D"};
    for (int i = 0; i < 5; ++i) {
        Text* row = DefaultControls::CreateText("Row", standings->transform(), names[i], {240, 34});
        row->fontSize = 24;
        // Rows sit at -24, -60, -96, -132 and -168, a 36-unit pitch for 34-unit rows, which fits
        // the panel's 200.
        place2d(row->transform(), {0.5f, 1}, {0, -24.0f - 36.0f * static_cast<float>(i)});
    }
    Text* position = DefaultControls::CreateText("Position", root, "3/6", {200, 80});
    position->fontSize = 56;
    position->bold = true;
    place2d(position->transform(), {1, 1}, {-120, -60});
    Text* lap = DefaultControls::CreateText("Lap", root, "LAP 1/3", {220, 50});
    lap->fontSize = 32;
    place2d(lap->transform(), {1, 1}, {-130, -130});
    Text* speed = DefaultControls::CreateText("txt_Speedval", root, "0 km/h", {260, 70});
    speed->fontSize = 48;
    speed->bold = true;
    place2d(speed->transform(), {0.5f, 0}, {0, 60});
    Image* rpm = DefaultControls::CreateImage("Rpm", root, {300, 16}, Color(1, 0.5f, 0));
    rpm->type = Image::Type::Filled;
    // Stays at 0.6 for the whole run; of the UI, ChaseRig changes only the speed text.
    rpm->SetFillAmount(0.6f);
    place2d(rpm->transform(), {0.5f, 0}, {0, 110});
    for (int i = 0; i < 3; ++i) {
        Image* signal = DefaultControls::CreateImage("signal", root, {40, 40}, Color(0.2f, 0.8f, 0.2f));
        place2d(signal->transform(), {0.5f, 1}, {-60.0f + 60.0f * static_cast<float>(i), -50});
    }
    for (const auto& [label, anchor, at] : {std::tuple{"BRAKE", Vector2{0, 0}, Vector2{110, 90}},
                                           std::tuple{"GAS", Vector2{1, 0}, Vector2{-110, 90}},
                                           std::tuple{"PAUSE", Vector2{1, 1}, Vector2{-60, -200}}}) {
        Button* button = DefaultControls::CreateButton(label, root, label, {150, 110});
        place2d(button->transform(), anchor, at);
    }

    auto* rig = GameObject::Create("gameScenario")->AddComponent<ChaseRig>();
    rig->bike = bike->transform();
    rig->cameraTransform = cameraObject->transform();
    rig->speedText = speed;
}

// The peak covers the process's whole life, so loading and warm-up count too.
long PeakMemoryKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

void BM_RaceSceneFrame(benchmark::State& state)
{
    Debug::SetConsoleEnabled(false);
    ApplicationInfo info;
    info.persistentDataPath = std::filesystem::temp_directory_path() / "tiltrider-bench";
    std::filesystem::create_directories(info.persistentDataPath);
    // A stepped clock: every run rides the same lap frame by frame, however fast frames are drawn.
    Engine engine(info);
    WindowOptions options;  // 1280 x 720
    // Without vsync or a cap a frame's time is the work it takes; otherwise waiting for the
    // display would hide it.
    options.vsync = false;
    options.frameRateCap = 0;
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // The engine takes over the window; the reference is kept for the screenshot and the draw
    // statistics.
    RenderSystem& renderer = engine.AddSubsystem(std::move(window));
    engine.scenes().AddToBuild(0, "Race", [](Scene&) { BuildRaceScene(); });
    engine.scenes().LoadScene(0);
    // Untimed, so that one-off work in the first frames does not distort the percentiles.
    for (int i = 0; i < kWarmupFrames; ++i)
        engine.RunFrame();

    std::vector<double> frameMs;
    for (auto _ : state) {
        // Each frame is timed separately because the median and 95th percentile need the
        // individual values, not the library's total.
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Taken after the loop, with one more frame to draw it, so saving the picture stays out of the
    // timings.
    if (const char* shot = std::getenv("TILTRIDER_BENCH_SCREENSHOT")) {
        renderer.RequestScreenshot(shot);
        engine.RunFrame();
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    // With 600 frames this is index 570 of the sorted times, and the median is index 300.
    const double p95 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["median_fps"] = 1000.0 / median;
    state.counters["peak_MB"] = static_cast<double>(PeakMemoryKilobytes()) / 1024.0;
    // Statistics of the last frame drawn, which is the screenshot's frame when one was requested,
    // not an average.
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["triangles"] = renderer.lastFrameStats().triangles;
}
// The fixed count makes every run cover the same number of frames, and real time includes waits
// that the main thread's CPU time would miss.
BENCHMARK(BM_RaceSceneFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
