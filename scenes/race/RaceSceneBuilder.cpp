#include "scenes/race/RaceSceneBuilder.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/BikeUpright.h"
#include "race/bike/pro_bike5.h"
#include "race/control/Autopilot.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "race/hud/GhostNameTag.h"
#include "race/progress/BikeLapProgress.h"
#include "race/replay/GhostRider.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "race/replay/ReplayScenes.h"
#include "scenes/SceneCatalog.h"
#include "scenes/common/HouseAdPages.h"
#include "scenes/common/UiStyle.h"
#include "scenes/race/BikeLooks.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/RaceSceneExtras.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/race/RaceScenery.h"
#include "scenes/race/RaceShadows.h"
#include "scenes/race/RiderRig.h"
#include "scenes/race/TrackGeometry.h"
#include "services/social/PickedGhosts.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {

// ---- sizes of the scene, metres -------------------------------------------------------------

constexpr float kSampleSpacing = 2.0f;       // centre-line samples of the road's colliders
constexpr float kFineSampleSpacing = 1.0f;   // and of what is seen of the road and walls
constexpr float kRoadMargin = 1.0f;          // road surface beyond each wall
constexpr float kWallFooting = 0.2f;         // walls reach this far below the road
constexpr float kGroundDrop = 0.05f;         // the ground lies this far below the lowest road point
constexpr float kGroundMargin = 250.0f;      // ground beyond the track's extent
constexpr float kGroundThickness = 2.0f;
constexpr float kMarkerHeight = 0.6f;        // markers (respawn points) above the road
constexpr float kFinishDepth = 2.0f;         // finish trigger along the road
constexpr float kFinishHeight = 4.0f;
constexpr float kCameraDistance = 6.0f;      // behind the bike at the start
constexpr float kCameraHeight = 2.2f;
constexpr float kGridLane = 2.5f;            // metres either side of the centre line on the grid
constexpr float kGridLineGap = 3.0f;         // metres from the start line back to the first slot

// Frame and sensor of the player's bike, local to its origin (the wheel colliders' line).
constexpr Vector3 kFrameSize{0.4f, 0.5f, 0.3f};      // z is added to the wheel base
constexpr Vector3 kFrameCenter{0.0f, 0.3f, 0.0f};
constexpr Vector3 kSensorSize{0.7f, 0.9f, 0.6f};     // z is added to the wheel base
constexpr Vector3 kSensorCenter{0.0f, 0.4f, 0.0f};
constexpr float kFallenRiderBack = 0.13f;  // a rider lying on its back has its bones this far above the road

Color ToColor(const BikeColour& c)
{
    return {c.r, c.g, c.b, 1.0f};
}

Vector3 ToVector(const LevelPoint& p)
{
    return {p.x, p.y, p.z};
}

// ---- meshes and visible parts ---------------------------------------------------------------

struct Meshes {
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> cylinderX = Mesh::Cylinder(0.5f, 1.0f, 16, Mesh::Axis::X);
    std::shared_ptr<Mesh> cylinderY = Mesh::Cylinder(0.5f, 1.0f, 12, Mesh::Axis::Y);
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 12, 8);
};

// A visible leaf object: a unit mesh scaled to `size`.
GameObject* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, Vector3 localPosition,
                 Vector3 size, Color color)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>(mesh);
    Material material;
    material.color = color;
    go->AddComponent<MeshRenderer>(material);
    return go;
}

RiderRig::Colours RiderColours(const BikeModel& model)
{
    const Color paint = ToColor(model.bodyColour);
    const float luminance = 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b;
    return {ToColor(model.riderColour), paint, luminance < 0.5f ? Color{0.95f, 0.95f, 0.95f, 1.0f} : Color{0.1f, 0.1f, 0.12f, 1.0f}};
}

// ---- the track ------------------------------------------------------------------------------

// A strip of quads along the closed centre line, between two offsets (metres right of the line)
// and two heights (metres above it); vertical when the offsets are equal.
void Strip(const TrackGeometry& track, float offsetA, float heightA, float offsetB, float heightB,
           std::vector<Vector3>& vertices, std::vector<int>& indices)
{
    const auto& samples = track.samples();
    const int n = static_cast<int>(samples.size());
    const int first = static_cast<int>(vertices.size());
    for (const TrackGeometry::Sample& s : samples) {
        vertices.push_back(s.position + s.right * offsetA + Vector3::up() * heightA);
        vertices.push_back(s.position + s.right * offsetB + Vector3::up() * heightB);
    }
    for (int i = 0; i < n; ++i) {
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % n);
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

std::shared_ptr<Mesh> VisualMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = vertices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = static_cast<std::uint32_t>(indices[i]);
        const auto b = static_cast<std::uint32_t>(indices[i + 1]);
        const auto c = static_cast<std::uint32_t>(indices[i + 2]);
        mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
    }
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

void BuildRoad(const TrackGeometry& track, const TrackGeometry& fine, const LevelData& level)
{
    const float half = 0.5f * level.roadWidth + kRoadMargin;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    Strip(track, -half, 0.0f, half, 0.0f, vertices, indices);
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetMesh(vertices, indices);
    // The visible road follows the finer line, so its edges and paint bend smoothly.
    std::vector<Vector3> smooth;
    std::vector<int> smoothIndices;
    Strip(fine, -half, 0.0f, half, 0.0f, smooth, smoothIndices);
    road->AddComponent<MeshFilter>(VisualMesh(smooth, smoothIndices));
    Material asphalt;
    asphalt.color = Color{0.22f, 0.22f, 0.24f, 1.0f};
    asphalt.doubleSided = true;
    road->AddComponent<MeshRenderer>(asphalt);
}

// The walls' colliders; their boards are drawn with the track's dressing.
void BuildWalls(const TrackGeometry& track, const LevelData& level)
{
    const float half = 0.5f * level.roadWidth;
    const struct {
        const char* name;
        float offset;
    } sides[] = {{"Wall_Left", -half}, {"Wall_Right", half}};
    for (const auto& side : sides) {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        Strip(track, side.offset, -kWallFooting, side.offset, level.wallHeight, vertices, indices);
        GameObject* wall = GameObject::Create(side.name);
        wall->tag = "wall";
        wall->AddComponent<MeshCollider>()->SetMesh(vertices, indices);
    }
}

// The ground under and around the track; returns the height of its top, metres.
float BuildGround(const TrackGeometry& track, const Meshes& meshes)
{
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
    for (const TrackGeometry::Sample& s : track.samples()) {
        low = Vector3::Min(low, s.position);
        high = Vector3::Max(high, s.position);
    }
    const Vector3 size{high.x - low.x + 2.0f * kGroundMargin, kGroundThickness, high.z - low.z + 2.0f * kGroundMargin};
    const Vector3 centre{0.5f * (low.x + high.x), low.y - kGroundDrop - 0.5f * kGroundThickness, 0.5f * (low.z + high.z)};
    GameObject* ground = Part("Ground", nullptr, meshes.box, centre, size, Color{0.30f, 0.52f, 0.25f, 1.0f});
    // Only the top face collides: wheel and probe rays against two triangles cost far less than
    // convex casts against a box, and nothing reaches the ground's sides or bottom.
    ground->AddComponent<MeshCollider>()->SetMesh(
        {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}, {0, 2, 1, 0, 3, 2});
    return centre.y + 0.5f * kGroundThickness;
}

// ---- the centre line and the finish ---------------------------------------------------------

Quaternion Facing(Vector3 from, Vector3 to)
{
    Vector3 d = to - from;
    d.y = 0.0f;
    return d.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(d) : Quaternion::identity();
}

void BuildWaypoints(const TrackGeometry& track, const LevelData& level, RaceSceneParts& parts)
{
    const std::vector<TrackGeometry::Sample> lap = track.EvenlySpaced(level.waypointSpacing, level.startDistance);
    const int perLap = static_cast<int>(lap.size());
    parts.pointsPerLap = perLap;
    parts.waypointsManager = GameObject::Create("WaypointsManager");
    parts.rankingWayPoints = GameObject::Create("RankingWayPoints");
    const int total = perLap * level.laps;
    const auto pointAt = [&](int i) { return lap[static_cast<std::size_t>(i % perLap)].position; };
    char name[32];
    for (int i = 0; i < total; ++i) {
        std::snprintf(name, sizeof name, "Waypoint (%d)", i);
        GameObject* wp = GameObject::Create(name, parts.waypointsManager->transform());
        wp->transform()->SetPosition(pointAt(i));
        wp->transform()->SetRotation(Facing(pointAt(i), pointAt(i + 1)));
        parts.waypoints.push_back(wp);
    }
    // One marker per waypoint and two beyond the last: the finish and one past it.
    for (int i = 0; i < total + 2; ++i) {
        std::snprintf(name, sizeof name, "Marker (%d)", i);
        GameObject* marker = GameObject::Create(name, parts.rankingWayPoints->transform());
        marker->transform()->SetPosition(pointAt(i) + Vector3{0.0f, kMarkerHeight, 0.0f});
        marker->transform()->SetRotation(Facing(pointAt(i), pointAt(i + 1)));
        parts.markers.push_back(marker);
    }
}

void BuildFinishLine(const LevelData& level, RaceSceneParts& parts, const TrackGeometry::Sample& at, const Meshes& meshes)
{
    // The finish is where the race started, at the end of the last lap; the bike's progress
    // opens it once half of the last lap is done.
    GameObject* finish = GameObject::Create("FinishLine");
    finish->tag = "FinishLine";
    finish->transform()->SetPosition(at.position + Vector3{0.0f, 0.5f * kFinishHeight, 0.0f});
    finish->transform()->SetRotation(Facing(at.position, at.position + at.forward));
    auto* box = finish->AddComponent<BoxCollider>();
    box->SetSize({level.roadWidth, kFinishHeight, kFinishDepth});
    box->SetIsTrigger(true);
    finish->SetActive(false);
    parts.finishLine = finish;

    GameObject* banner = GameObject::Create("FinishBanner");
    banner->transform()->SetPosition(at.position);
    banner->transform()->SetRotation(finish->transform()->rotation());
    const float half = 0.5f * level.roadWidth;
    const Color white{0.95f, 0.95f, 0.95f, 1.0f};
    Part("post_left", banner->transform(), meshes.box, {-half - 0.3f, 2.5f, 0.0f}, {0.3f, 5.0f, 0.3f}, white);
    Part("post_right", banner->transform(), meshes.box, {half + 0.3f, 2.5f, 0.0f}, {0.3f, 5.0f, 0.3f}, white);
    Part("banner", banner->transform(), meshes.box, {0.0f, 4.6f, 0.0f}, {level.roadWidth + 0.9f, 0.8f, 0.1f},
         Color{0.1f, 0.1f, 0.1f, 1.0f});
    Part("line", banner->transform(), meshes.box, {0.0f, 0.02f, 0.0f}, {level.roadWidth, 0.02f, 0.6f}, white);
}

// ---- the control record, the inputs and the HUD ---------------------------------------------

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

Text* HudText(const char* name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Color color)
{
    Text* text = DefaultControls::CreateText(name, parent, "", size);
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = Text::Alignment::MiddleCenter;
    text->bold = true;
    text->raycastTarget = false;
    RectOf(text)->SetAnchoredPosition(at);
    return text;
}

// A held button: an image with a label whose press and release go to the given handlers, pinned
// to an edge of the screen.
void HoldButton(const char* name, Transform* parent, const char* label, Vector2 edge, Vector2 offset, Vector2 size,
                Color color, BikeControls_v* controls, void (BikeControls_v::*press)(), void (BikeControls_v::*release)())
{
    Image* image = DefaultControls::CreateImage(name, parent, size, color);
    UiStyle::Pin(RectOf(image), edge, offset);
    Text* text = DefaultControls::CreateText("Text", image->transform(), label, size);
    text->fontSize = UiStyle::kBodySize;
    text->color = UiStyle::kText;
    text->alignment = Text::Alignment::MiddleCenter;
    text->bold = true;
    text->raycastTarget = false;
    auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
    const Handle<BikeControls_v> target(controls);
    trigger->pointerDown.AddListener([target, press](const PointerEventData&) {
        if (BikeControls_v* c = target.Get())
            (c->*press)();
    });
    trigger->pointerUp.AddListener([target, release](const PointerEventData&) {
        if (BikeControls_v* c = target.Get())
            (c->*release)();
    });
}

void BuildControls(RaceSceneParts& parts, int bikeNumber)
{
    parts.gameScenario = GameObject::Create("gameScenario");
    parts.hub = parts.gameScenario->AddComponent<controlHub>();
    parts.hub->ismobilecontrolsEnable = true;
    parts.hub->currentbike = bikeNumber;
    keyboardControls* inputs = parts.gameScenario->AddComponent<keyboardControls>();
    parts.inputs = inputs;
    // Right after the inputs, so it sees (or, playing back, sets) what the bike reads each step.
    if (ReplayPlayer::pending())
        parts.gameScenario->AddComponent<ReplayPlayer>();
    else
        parts.gameScenario->AddComponent<ReplayRecorder>()->bikeModel = bikeNumber;

    Canvas* canvas = DefaultControls::CreateCanvas("RaceCanvas");
    parts.hudCanvas = canvas;
    parts.hudCanvasObject = canvas->gameObject();
    Transform* root = canvas->transform();
    BikeControls_v* controls = parts.hudCanvasObject->AddComponent<BikeControls_v>();

    // Start lights at the top, the countdown line under them.
    RectTransform* lights = DefaultControls::CreateRect("SignalLightParent", root, {300, 100});
    UiStyle::Pin(lights, UiStyle::Edge::Top, {0, -20});
    inputs->SignalLightParent = lights->gameObject();
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Light%d", i + 1);
        Image* light = DefaultControls::CreateImage(name, lights, {80, 80});
        light->sprite = Sprite{TextureRef{"ui/light_red", 0}, {80, 80}};
        RectOf(light)->SetAnchoredPosition({-100.0f + 100.0f * static_cast<float>(i), 0.0f});
        light->raycastTarget = false;
        inputs->signalLIghts.push_back(light);
    }
    inputs->GreenImg = Sprite{TextureRef{"ui/light_green", 0}, {80, 80}};
    inputs->txt_CountDownTimre = HudText("txt_CountDownTimre", root, {600, 100}, {0, 185}, 58, UiStyle::kAccent);
    inputs->txt_CountDownTimre->text = "GET READY";
    // The speed readout is the HUD's (whole km/h on one line), not the input's raw number.

    // Buttons: brakes at the bottom left, throttle at the bottom right, restart at the top left.
    HoldButton("Btn_Back", root, "BRAKE", UiStyle::Edge::BottomLeft, {25, 25}, {190, 190}, UiStyle::kButtonQuiet,
               controls, &BikeControls_v::BackWPress, &BikeControls_v::BackWRelease);
    HoldButton("Btn_RearBrake", root, "REAR", UiStyle::Edge::BottomLeft, {240, 25}, {160, 150}, UiStyle::kButtonQuiet,
               controls, &BikeControls_v::BreakPressDown, &BikeControls_v::BreakPressUP);
    HoldButton("Btn_Forward", root, "GAS", UiStyle::Edge::BottomRight, {-25, 25}, {190, 190}, UiStyle::kButton,
               controls, &BikeControls_v::ForwardPress, &BikeControls_v::ForwardRelese);
    HoldButton("Btn_Restart", root, "RESET", UiStyle::Edge::TopLeft, {20, -20}, {130, 64}, UiStyle::kButtonQuiet,
               controls, &BikeControls_v::RestartBykeDonw, &BikeControls_v::RestartBykeUp);
}

// ---- the player's bike ----------------------------------------------------------------------

WheelCollider* BuildWheel(const char* name, const char* visualName, Transform* bike, float z, const BikeModel& model,
                          BikeCatalogue::Axle axle)
{
    GameObject* go = GameObject::Create(name, bike);
    go->transform()->SetLocalPosition({0.0f, 0.0f, z});
    auto* wheel = go->AddComponent<WheelCollider>();
    BikeCatalogue::ConfigureWheel(model, *wheel, axle);
    // The visible wheel is the collider's first child.
    GameObject* visual = GameObject::Create(visualName, go->transform());
    visual->transform()->SetLocalPosition({0.0f, -model.suspensionTarget * model.suspensionDistance, 0.0f});
    BikeLooks::BuildWheel(model, z > 0.0f, visual->transform());
    return wheel;
}

void BuildPlayerBike(const BikeModel& model, const BikeCatalogue& catalogue, const TrackGeometry::Sample& start,
                     RaceSceneParts& parts)
{
    GameObject* you = GameObject::Create("YOU");
    you->tag = "myplayer";
    parts.player = you;
    Transform* t = you->transform();
    t->SetPosition(start.position + Vector3{0.0f, RaceSceneBuilder::RestHeight(model), 0.0f});
    t->SetRotation(Facing(start.position, start.position + start.forward));

    Rigidbody* body = you->AddComponent<Rigidbody>();
    body->SetMass(model.mass);
    parts.body = body;
    auto* frame = you->AddComponent<BoxCollider>();
    frame->SetSize({kFrameSize.x, kFrameSize.y, model.wheelBase + kFrameSize.z});
    frame->SetCenter(kFrameCenter);
    body->SetCenterOfMass({0.0f, model.normalCoM, 0.0f});
    body->SetInertiaTensor({model.inertiaPitch, model.inertiaYaw, model.inertiaRoll});

    GameObject* sensor = GameObject::Create("FallSensor", t);
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({kSensorSize.x, kSensorSize.y, model.wheelBase + kSensorSize.z});
    sensorBox->SetCenter(kSensorCenter);
    sensorBox->SetIsTrigger(true);

    GameObject* com = GameObject::Create("CoM", t);
    com->transform()->SetLocalPosition({0.0f, model.normalCoM, 0.0f});

    const float half = 0.5f * model.wheelBase;
    WheelCollider* front = BuildWheel("coll_front_wheel", "mesh_front_wheel", t, half, model, BikeCatalogue::Axle::Front);
    WheelCollider* rear = BuildWheel("coll_rear_wheel", "mesh_rear_wheel", t, -half, model, BikeCatalogue::Axle::Rear);
    parts.frontWheel = front;
    parts.rearWheel = rear;

    // One body per bike number; the race shows the one ridden.
    GameObject* bodies = GameObject::Create("Bikes", t);
    for (const BikeModel& look : catalogue.models()) {
        char name[24];
        std::snprintf(name, sizeof name, "BikeBody_%d", look.number);
        GameObject* b = GameObject::Create(name, bodies->transform());
        BikeLooks::BuildBody(look, b->transform());
        b->SetActive(look.number == model.number);
        parts.bikeBodies.push_back(b);
    }

    const BikeLooks::Shape shape = BikeLooks::ShapeOf(model);
    GameObject* swingArm = GameObject::Create("swing_arm", t);
    swingArm->transform()->SetLocalPosition(BikeLooks::kArmPivot);
    BikeLooks::BuildSwingArm(model, swingArm->transform());
    GameObject* handlebar = GameObject::Create("handlebar", t);
    handlebar->transform()->SetLocalPosition(shape.handlebar);
    BikeLooks::BuildHandlebar(model, handlebar->transform());
    GameObject* forkTop = GameObject::Create("fork_upper", front->transform());
    GameObject* forkLower = GameObject::Create("fork_lower", forkTop->transform());
    forkLower->transform()->SetLocalPosition({0.0f, -shape.axleDrop - BikeLooks::kForkDrop, 0.0f});
    BikeLooks::BuildFork(model, forkTop->transform(), forkLower->transform());

    const RiderRig::Colours colours = RiderColours(model);
    GameObject* riding = GameObject::Create("rider_riding", t);
    RiderRig::Build(riding, shape, colours, RiderRig::Role::Riding);
    GameObject* falling = GameObject::Create("rider_falling", t);
    // Lying on its back on the road beside the bike, feet forward.
    falling->transform()->SetLocalPosition({1.1f, shape.groundY + kFallenRiderBack, -0.2f});
    falling->transform()->SetLocalRotation(Quaternion::Euler(-90.0f, 25.0f, 0.0f));
    RiderRig::Build(falling, shape, colours, RiderRig::Role::Fallen);
    RaceShadows::AddFallenRiderShadow(falling);
    falling->SetActive(false);
    GameObject* rest = GameObject::Create("rider_rest", t);
    rest->transform()->SetLocalPosition(falling->transform()->localPosition());
    GameObject* celebrating = GameObject::Create("rider_celebrating", t);
    RiderRig::Build(celebrating, shape, colours, RiderRig::Role::Celebrating);
    celebrating->SetActive(false);
    parts.ridingRider = riding;
    parts.fallingRider = falling;
    parts.celebratingRider = celebrating;

    pro_bike5* bike = you->AddComponent<pro_bike5>();
    bike->coll_frontWheel = front;
    bike->coll_rearWheel = rear;
    bike->meshFrontWheel = front->transform()->GetChild(0);
    bike->meshRearWheel = rear->transform()->GetChild(0);
    bike->CoM = com->transform();
    bike->normalCoM = model.normalCoM;
    bike->rearPendulumn = swingArm->transform();
    bike->steeringWheel = handlebar->transform();
    bike->suspensionFront_down = forkLower->transform();
    bike->wheelbarRestrictCurve = BikeCurve(model.steeringCurve);
    bike->frontBrakePower = model.frontBrakePower;
    bike->EngineTorque = model.EngineTorque;
    bike->airRes = model.airRes;
    bike->MaxEngineRPM = model.MaxEngineRPM;
    bike->EngineRedline = model.EngineRedline;
    bike->MinEngineRPM = model.MinEngineRPM;
    bike->GearRatio = model.GearRatio;
    bike->objRidAnim = riding;
    bike->objfallAnim = falling;
    bike->position_restDed = rest->transform();
    bike->setPrnt_obj = t;
    parts.bike = bike;

    RaceShadows::AddBikeShadow(you, model);

    BikeUpright* upright = you->AddComponent<BikeUpright>();
    upright->stiffness = model.uprightStiffness;
    upright->damping = model.uprightDamping;
    upright->leanShare = model.leanShare;
    upright->maxLeanDegrees = model.maxLeanDegrees;
    upright->pitchStiffness = model.pitchStiffness;
    upright->pitchDamping = model.pitchDamping;
    upright->frontWheel = front;
    upright->rearWheel = rear;
}

void BuildProgress(const LevelData& level, RaceSceneParts& parts)
{
    BikeLapProgress* progress = parts.player->AddComponent<BikeLapProgress>();
    for (GameObject* wp : parts.waypoints)
        progress->points.push_back(wp->transform()->position());
    progress->points.push_back(parts.waypoints.front()->transform()->position());
    progress->pointsPerLap = parts.pointsPerLap;
    progress->laps = level.laps;
    progress->finishLine = parts.finishLine;
    parts.progress = progress;
}

// The starting grid behind the line, two abreast: slot k stands half a row spacing behind slot
// k - 1, on alternate sides. The player starts in the middle of the pack, not on pole; the
// computer riders take the other slots slowest first, so the faster ones have to come past.
// `parts.grid` gets one slot per racer of the level, in the level's order; returns the player's.
TrackGeometry::Sample BuildGrid(const TrackGeometry& track, const LevelData& level, RaceSceneParts& parts)
{
    const int racers = static_cast<int>(level.racers.size());
    const int playerSlot = (racers + 1) / 2;
    const float lane = Mathf::Min(kGridLane, 0.25f * level.roadWidth);
    const auto slotAt = [&](int k) {
        const float distance =
            Mathf::Repeat(level.startDistance - kGridLineGap - 0.5f * level.gridSpacing * static_cast<float>(k), track.length());
        TrackGeometry::Sample s = track.At(distance);
        s.position = s.position + s.right * (k % 2 == 0 ? -lane : lane);
        s.distance = distance;
        return s;
    };
    std::vector<int> slowestFirst(static_cast<std::size_t>(racers));
    for (int i = 0; i < racers; ++i)
        slowestFirst[static_cast<std::size_t>(i)] = i;
    std::stable_sort(slowestFirst.begin(), slowestFirst.end(), [&](int a, int b) {
        return level.racers[static_cast<std::size_t>(a)].topSpeedKmh < level.racers[static_cast<std::size_t>(b)].topSpeedKmh;
    });
    parts.grid.assign(static_cast<std::size_t>(racers), {});
    int slot = 0;
    for (int racer : slowestFirst) {
        if (slot == playerSlot)
            ++slot;
        const TrackGeometry::Sample s = slotAt(slot++);
        parts.grid[static_cast<std::size_t>(racer)] = {s.position, s.forward, s.distance};
    }
    return slotAt(playerSlot);
}

void BuildCamera(RaceSceneParts& parts)
{
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    Transform* bike = parts.player->transform();
    go->transform()->SetPosition(bike->position() - bike->forward() * kCameraDistance + Vector3{0.0f, kCameraHeight, 0.0f});
    go->transform()->LookAt(bike->position() + Vector3{0.0f, 0.8f, 0.0f});
    Camera* camera = go->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    parts.mainCamera = go;
}

void BuildAutopilot(Autopilot* autopilot, const TrackGeometry& track, const LevelData& level, RaceSceneParts& parts)
{
    for (const TrackGeometry::Sample& s : track.samples())
        autopilot->centreLine.push_back(s.position);
    autopilot->pointSpacing = track.length() / static_cast<float>(track.samples().size());
    autopilot->roadWidth = level.roadWidth;
    autopilot->bike = parts.bike;
    autopilot->buttons = parts.hudCanvasObject->GetComponent<BikeControls_v>();
}

// The player's steering assist rides the same centre line as the autopilot; it is off while the
// computer rides the player's bike.
void BuildAssist(const TrackGeometry& track, const LevelData& level, RaceSceneParts& parts, bool computerRides)
{
    SteeringAssist& assist = parts.inputs->steeringAssist;
    for (const TrackGeometry::Sample& s : track.samples())
        assist.centreLine.push_back(s.position);
    assist.roadWidth = level.roadWidth;
    assist.enabled = SteeringAssist::Enabled() && !computerRides;
}

// The bike ridden: the player's record when there is one, else the command line's choice, else 1
// (as the race manager does without a record).
int ChosenBike()
{
    if (GameDataHandler* handler = GameDataHandler::Instance; handler && handler->GameData)
        return handler->GameData->selectedbike;
    return BikeCatalogue::commandLineBike.value_or(1);
}

// A ghost's body: the run's bike, translucent and without colliders, labelled with its rider's name.
GhostRider* AddGhost(const BikeCatalogue& catalogue, const RaceSceneParts& parts, std::shared_ptr<const ReplayFile> run,
                     const std::string& objectName, const std::string& label)
{
    GameObject* body = RaceSceneBuilder::CreateBikeBody(catalogue.Get(run->bikeModel), nullptr, objectName);
    GhostRider* ghost = body->AddComponent<GhostRider>();
    ghost->run = std::move(run);
    auto* tag = body->AddComponent<GhostNameTag>();
    tag->canvas = parts.hudCanvas;
    tag->label = HudText(("txt_" + objectName).c_str(), parts.hudCanvas->transform(), {300, 34}, {0, 0}, 22, UiStyle::kText);
    tag->label->text = label;
    tag->label->color = Color{0.7f, 0.88f, 1.0f, 0.9f};
    // Under the pause, failed and finish pages, like the rest of the riding HUD.
    tag->label->transform()->SetAsFirstSibling();
    return ghost;
}

// In a career race the player's best run on the level rides along as a ghost, with its gap on the
// HUD, and so do the runs picked from the level's proven times (three ghosts at most).
void BuildGhost(const BikeCatalogue& catalogue, const RaceSceneParts& parts)
{
    if (!parts.hudCanvas || !GhostRider::Enabled())
        return;
    const std::string scene = SceneManager::GetActiveScene().name;
    if (const std::shared_ptr<const ReplayFile> best = GhostRider::RunToRaceAgainst(scene)) {
        GhostRider* ghost = AddGhost(catalogue, parts, best, "Ghost", "YOUR BEST");
        ghost->progress = parts.progress;
        ghost->txt_gap = HudText("txt_ghostGap", parts.hudCanvas->transform(), {300, 44}, {40, 300}, 30, UiStyle::kText);
        ghost->txt_gap->transform()->SetAsFirstSibling();
    }
    std::size_t picked = 0;
    for (const PickedGhosts::Picked& p : PickedGhosts::List(DontDestoryV::currentLevel + 1)) {
        if (picked == PickedGhosts::kMaxPerLevel)
            break;
        if (std::shared_ptr<const ReplayFile> run = GhostRider::RunFrom(p.file, scene)) {
            AddGhost(catalogue, parts, std::move(run), "Ghost_" + std::to_string(p.entry), p.name);
            ++picked;
        }
    }
}

void BuildEmptyScene()
{
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
}

} // namespace

float RaceSceneBuilder::RestHeight(const BikeModel& model)
{
    return model.wheelRadius + model.suspensionTarget * model.suspensionDistance;
}

void RaceSceneBuilder::RegisterAll(SceneLoader& loader, const std::filesystem::path& levelsFolder)
{
    // A career scene is its level: opening it, from the menu or straight from the command line,
    // makes it the chosen level, so its rewards, stars and unlock go to that level. The quick race
    // and the free ride keep the level chosen last.
    // Each race scene is also described for the replays; its grid is read from the level only
    // when a replay asks.
    const auto add = [&](int index, const std::string& stem, std::optional<int> careerLevel, std::string title) {
        const std::filesystem::path file = levelsFolder / (stem + ".json");
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored))
            return;
        loader.AddToBuild(index, stem, [file, careerLevel](Scene&) {
            if (careerLevel)
                DontDestoryV::currentLevel = *careerLevel;
            Build(file);
        });
        auto racers = std::make_shared<std::optional<int>>();
        ReplayScenes::Add({.buildIndex = index,
                           .name = stem,
                           .title = std::move(title),
                           .careerLevel = careerLevel,
                           .racerCount = [file, racers] {
                               if (!*racers) {
                                   const JsonReadResult<LevelData> read = LevelData::Load(file);
                                   *racers = read ? static_cast<int>(read.value->racers.size()) : -1;
                               }
                               return **racers;
                           }});
    };
    for (int level = 0; level < SceneCatalog::kQuickRaceScene - SceneCatalog::kFirstCareerScene; ++level) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "Level%02d", level + 1);
        add(SceneCatalog::kFirstCareerScene + level, stem, level, "LEVEL " + std::to_string(level + 1));
    }
    add(SceneCatalog::kQuickRaceScene, "QuickRace", std::nullopt, "QUICK RACE");
    add(SceneCatalog::kFreeRideScene, "FreeRide", std::nullopt, "FREE RIDE");
}

void RaceSceneBuilder::Build(const std::filesystem::path& levelFile)
{
    const JsonReadResult<LevelData> read = LevelData::Load(levelFile);
    if (!read) {
        Debug::LogError("Race scene: " + read.error + "; the scene stays empty");
        BuildEmptyScene();
        return;
    }
    RaceSceneParts parts;
    Build(*read.value, parts);
}

void RaceSceneBuilder::Build(const LevelData& level, RaceSceneParts& parts)
{
    // The autopilot tilts the phone before the inputs read the tilt, so it comes first.
    Autopilot* pilot = Autopilot::requested && !ReplayPlayer::pending() ? GameObject::Create("Autopilot")->AddComponent<Autopilot>() : nullptr;

    std::vector<Vector3> controlPoints;
    for (const LevelPoint& p : level.controlPoints)
        controlPoints.push_back(ToVector(p));
    const auto track = std::make_unique<TrackGeometry>(controlPoints, level.roadWidth, kSampleSpacing);
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    const int bikeNumber = ChosenBike();
    const BikeModel& model = catalogue.Get(bikeNumber);
    parts.level = &level;
    parts.track = track.get();
    parts.bikeModel = &model;
    parts.bikeNumber = bikeNumber;

    const Meshes meshes;
    const TrackGeometry fine(controlPoints, level.roadWidth, kFineSampleSpacing);
    RaceScenery::BuildSky(*track);
    const float groundY = BuildGround(*track, meshes);
    BuildRoad(*track, fine, level);
    BuildWalls(*track, level);
    RaceScenery::DressTrack(fine, *track, level, kWallFooting);
    RaceScenery::BuildScenery(*track, level, groundY);

    BuildControls(parts, bikeNumber);
    BuildWaypoints(*track, level, parts);
    const TrackGeometry::Sample start = track->At(level.startDistance);
    BuildFinishLine(level, parts, start, meshes);
    const TrackGeometry::Sample playerSlot = BuildGrid(*track, level, parts);
    BuildPlayerBike(model, catalogue, playerSlot, parts);
    BuildProgress(level, parts);
    BuildCamera(parts);
    if (pilot)
        BuildAutopilot(pilot, *track, level, parts);
    BuildAssist(*track, level, parts, pilot != nullptr);

    // The first respawn point until the player's tracker moves it: the start, facing the next marker.
    parts.hub->ResponingPositin = parts.markers.front()->transform()->position();
    parts.hub->responTolookAt = parts.markers[1]->transform();

    RaceSceneExtras::Attach(parts);
    HouseAdPages::BuildRaceSlider();
    if (level.mode == "career" && !ReplayPlayer::pending())
        BuildGhost(catalogue, parts);
}

GameObject* RaceSceneBuilder::CreateBikeBody(const BikeModel& model, Transform* parent, std::string name, bool withRider)
{
    GameObject* root = GameObject::Create(std::move(name), parent);
    Transform* t = root->transform();
    BikeLooks::BuildBody(model, t);
    const BikeLooks::Shape shape = BikeLooks::ShapeOf(model);
    const float half = 0.5f * model.wheelBase;
    for (const bool front : {true, false}) {
        GameObject* wheel = GameObject::Create(front ? "wheel_front" : "wheel_rear", t);
        wheel->transform()->SetLocalPosition({0.0f, -shape.axleDrop, front ? half : -half});
        BikeLooks::BuildWheel(model, front, wheel->transform());
    }
    GameObject* forkTop = GameObject::Create("fork_upper", t);
    forkTop->transform()->SetLocalPosition({0.0f, 0.0f, half});
    GameObject* forkLower = GameObject::Create("fork_lower", forkTop->transform());
    forkLower->transform()->SetLocalPosition({0.0f, -shape.axleDrop - BikeLooks::kForkDrop, 0.0f});
    BikeLooks::BuildFork(model, forkTop->transform(), forkLower->transform());
    GameObject* arm = GameObject::Create("swing_arm", t);
    arm->transform()->SetLocalPosition(BikeLooks::kArmPivot);
    BikeLooks::BuildSwingArm(model, arm->transform());
    GameObject* handlebar = GameObject::Create("handlebar", t);
    handlebar->transform()->SetLocalPosition(shape.handlebar);
    BikeLooks::BuildHandlebar(model, handlebar->transform());
    if (withRider) {
        GameObject* rider = GameObject::Create("rider", t);
        RiderRig::Build(rider, shape, RiderColours(model), RiderRig::Role::Computer);
    }
    return root;
}
