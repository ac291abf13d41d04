#include "scenes/race/RaceSceneExtras.h"

#include "game/DontDestoryV.h"
#include "game/GameSounds.h"
#include "game/RewardManager.h"
#include "game/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/WaypointCircuit.h"
#include "platform/vehiclekit/WaypointDriver.h"
#include "platform/vehiclekit/WheelVehicle.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/AngleFindingmy.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/BikeModel.h"
#include "race/bike/TireRotations.h"
#include "race/bike/bike_sound.h"
#include "race/bike/biker_logic_mecanim.h"
#include "race/bike/pro_bike5.h"
#include "race/camera/camSwitcher.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "race/hud/LevelFinishPrompts.h"
#include "race/hud/Tween_LCmy.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"
#include "race/progress/WaypointsManager.h"
#include "race/progress/WrongWayPointIndexIncrease.h"
#include "race/riders/AiAnimationControler.h"
#include "race/riders/AiRider.h"
#include "race/riders/AidestroyAfterFall.h"
#include "race/riders/playerPositonCheker.h"
#include "scenes/common/FocusMark.h"
#include "scenes/common/UiStyle.h"
#include "scenes/menu/MenuLevelTable.h"
#include "scenes/menu/MenuSceneBuilder.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/RaceEffects.h"
#include "scenes/race/RaceSceneBuilder.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/race/RaceShadows.h"
#include "scenes/race/TrackGeometry.h"
#include "scenes/raceui/RaceResultPage.h"
#include "scenes/raceui/RaceUi.h"
#include "scenes/raceui/RaceUiLapCounter.h"
#include "scenes/raceui/RaceUiStartCount.h"
#include "scenes/raceui/RatePopups.h"
#include "services/ads/BannerPlacement.h"
#include "services/hub/BackKeyPage.h"

#include <string>

namespace {

constexpr float kCheckpointDepth = 4.0f;      // metres along the road of a route checkpoint's box
constexpr float kCheckpointHeight = 4.0f;     // metres
constexpr float kRiderFrameHeight = 0.5f;     // metres, a computer rider's frame collider
constexpr float kRiderSensorHeight = 0.9f;    // metres, its fall sensor
constexpr float kRiderSensorWidth = 0.7f;     // metres
// The hardest a computer rider brakes and accelerates, m/s²: beyond that the tyres would lock,
// spin or unload the front wheel, and the bike would slide.
constexpr float kRiderBraking = 7.0f;
constexpr float kRiderAcceleration = 4.0f;
constexpr float kRiderSlideDamping = 4.0f;  // 1/s of sideways speed taken out
constexpr float kRiderWallMargin = 2.2f;    // metres a computer rider's line keeps from the walls
// The chase camera's framing of the player's bike.
constexpr float kChaseHalfDistance = 3.2f;    // metres; the camera rides twice this behind
constexpr float kChaseHeight = 2.4f;           // metres above the bike's origin
constexpr float kChasePitchDegrees = 8.0f;     // downward tilt
constexpr float kChaseLookAheadMetres = 20.0f; // along the road, where the camera turns to
constexpr float kChaseLookAheadShare = 0.5f;   // of the turn between the heading and that point
constexpr float kChaseRollRate = 4.0f;         // fraction of the lean's roll taken per second
// The swings of the computer riders' pace: seconds of the first rider's swing, added for each
// further rider, and the phase between neighbours, radians.
constexpr float kSwingSeconds = 40.0f;
constexpr float kSwingSecondsStep = 7.0f;
constexpr float kSwingPhaseStep = 2.4f;

// Objects that live for the whole run, made here when the race scene is the first scene opened
// (a race started on its own, as the headless runs do): the player's record, the sound manager
// and the pop-up templates.
void EnsureLongLivedObjects()
{
    MenuSceneBuilder::EnsureRecordOwner();
    if (!SoundManager::Instance())
        MenuSceneBuilder::CreateSoundManager();
    if (!DontDestoryV::Instance)
        MenuSceneBuilder::CreatePersistentObject();
}

// The centre line goes on past the finish for one more lap, with its markers: a rider who has
// crossed the finish line stays ahead of one who has not, and the probe always has a marker two
// ahead. The finish itself is the first of the added waypoints.
void ExtendCentreLineBeyondTheFinish(RaceSceneParts& parts)
{
    const int perLap = parts.pointsPerLap;
    const int total = static_cast<int>(parts.waypoints.size());
    if (perLap < 1 || total < perLap || static_cast<int>(parts.markers.size()) < total + 2)
        return;
    for (int k = 0; k < perLap; ++k) {
        const Transform* lapPoint = parts.waypoints[static_cast<std::size_t>(k)]->transform();
        GameObject* wp = GameObject::Create("Waypoint (" + std::to_string(total + k) + ")", parts.waypointsManager->transform());
        wp->transform()->SetPositionAndRotation(lapPoint->position(), lapPoint->rotation());
        const int markerIndex = total + 2 + k;
        const Transform* lapMarker = parts.markers[static_cast<std::size_t>(markerIndex % perLap)]->transform();
        GameObject* marker = GameObject::Create("Marker (" + std::to_string(markerIndex) + ")", parts.rankingWayPoints->transform());
        marker->transform()->SetPositionAndRotation(lapMarker->position(), lapMarker->rotation());
    }
}

// The computer riders' route: one lap of the centre line, whose points are the checkpoints of the
// player's passage (one box trigger on at a time).
WaypointCircuit* BuildRiderRoute(const RaceSceneParts& parts, const LevelData& level)
{
    GameObject* route = GameObject::Create("AiRoute");
    const int perLap = Mathf::Max(parts.pointsPerLap, 1);
    for (int i = 0; i < perLap && i < static_cast<int>(parts.waypoints.size()); ++i) {
        const Transform* wp = parts.waypoints[static_cast<std::size_t>(i)]->transform();
        GameObject* point = GameObject::Create("Checkpoint (" + std::to_string(i) + ")", route->transform());
        point->transform()->SetPositionAndRotation(wp->position(), wp->rotation());
        BoxCollider* box = point->AddComponent<BoxCollider>();
        box->SetSize({level.roadWidth, kCheckpointHeight, kCheckpointDepth});
        box->SetCenter({0.0f, 0.5f * kCheckpointHeight, 0.0f});
        box->SetIsTrigger(true);
        box->SetEnabled(i == playerPositonCheker::nextWaypointPosition);
        point->AddComponent<playerPositonCheker>();
    }
    return route->AddComponent<WaypointCircuit>();
}

WheelCollider* RiderWheel(const char* name, Transform* parent, float z, const BikeModel& model, BikeCatalogue::Axle axle)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.0f, 0.0f, z});
    WheelCollider* wheel = go->AddComponent<WheelCollider>();
    BikeCatalogue::ConfigureWheel(model, *wheel, axle);
    return wheel;
}

// A computer rider on the grid: a bike body like the player's (rigid body on two wheel
// colliders, from the bike catalogue) with the kit's driver, its tracker, pose and fall trigger.
GameObject* BuildComputerRider(const LevelRacer& racer, int index, const RaceSceneParts::GridSlot& slot,
                               const BikeModel& model, WaypointCircuit* route, const LevelData& level,
                               TrackPointmy* player, GameObject* finishPage)
{
    GameObject* root = GameObject::Create(racer.name);
    Transform* t = root->transform();
    t->SetPositionAndRotation(slot.position + Vector3{0.0f, RaceSceneBuilder::RestHeight(model), 0.0f},
                              Quaternion::LookRotation(slot.forward));
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetMass(model.mass);
    BoxCollider* frame = root->AddComponent<BoxCollider>();
    frame->SetSize({0.4f, kRiderFrameHeight, model.wheelBase + 0.3f});
    frame->SetCenter({0.0f, 0.3f, 0.0f});
    body->SetCenterOfMass({0.0f, model.normalCoM, 0.0f});
    body->SetInertiaTensor({model.inertiaPitch, model.inertiaYaw, model.inertiaRoll});

    GameObject* sensor = GameObject::Create("FallSensor", t);
    BoxCollider* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({kRiderSensorWidth, kRiderSensorHeight, model.wheelBase + 0.6f});
    sensorBox->SetCenter({0.0f, 0.4f, 0.0f});
    sensorBox->SetIsTrigger(true);

    const float half = 0.5f * model.wheelBase;
    WheelVehicle* vehicle = root->AddComponent<WheelVehicle>();
    vehicle->frontWheel = RiderWheel("coll_front_wheel", t, half, model, BikeCatalogue::Axle::Front);
    vehicle->rearWheel = RiderWheel("coll_rear_wheel", t, -half, model, BikeCatalogue::Axle::Rear);
    vehicle->wheelBase = model.wheelBase;
    vehicle->maxMotorTorque = model.mass * kRiderAcceleration * model.wheelRadius;
    vehicle->slideDamping = kRiderSlideDamping;
    // Shared by both wheels.
    vehicle->maxBrakeTorque = 0.5f * model.mass * kRiderBraking * model.wheelRadius;
    vehicle->uprightStiffness = model.uprightStiffness;
    vehicle->uprightDamping = model.uprightDamping;

    WaypointDriver* driver = root->AddComponent<WaypointDriver>();
    driver->circuit = route;
    driver->laneOffset = racer.laneOffset;
    driver->maxLateralOffset = Mathf::Max(0.0f, 0.5f * level.roadWidth - kRiderWallMargin);
    driver->cruiseSpeed = racer.topSpeedKmh / 3.6f;
    driver->tuning.cornerGrip = level.aiCornerGrip;

    AiRider* pace = root->AddComponent<AiRider>();
    pace->driver = driver;
    pace->player = player;
    pace->catchUp = level.aiCatchUp;
    pace->metresPerWaypoint = level.waypointSpacing;
    // Each rider swings on its own beat.
    pace->swingSeconds = kSwingSeconds + kSwingSecondsStep * static_cast<float>(index);
    pace->swingPhase = kSwingPhaseStep * static_cast<float>(index);

    root->AddComponent<TrackPointmy>()->LevelFinishPage = finishPage;
    root->AddComponent<AidestroyAfterFall>();
    RaceShadows::AddBikeShadow(root, model);

    // The rider's animator is on its "rider" child, which the pose controller finds.
    GameObject* looks = RaceSceneBuilder::CreateBikeBody(model, t, "BikeBody");
    looks->AddComponent<AiAnimationControler>();
    for (const char* wheel : {"wheel_front", "wheel_rear"})
        if (Transform* w = looks->transform()->Find(wheel))
            w->gameObject()->AddComponent<TireRotations>();
    return root;
}

// The player's own additions: tracker, direction probe, engine sound and rider pose.
TrackPointmy* EquipPlayer(RaceSceneParts& parts, const LevelData& level, const RaceResultPage::Page& page,
                          GameObject* wrongWay)
{
    GameObject* you = parts.player;
    AudioSource* engine = you->AddComponent<AudioSource>();
    engine->playOnAwake = false;
    engine->SetLoop(true);
    bike_sound* sound = you->AddComponent<bike_sound>();
    const std::shared_ptr<const AudioClip> loop = GameSounds::Load("engine_loop");
    sound->IdleRPM = loop;
    sound->highRPM = loop;
    sound->gearingSound = GameSounds::Load("gear_shift");
    sound->skid = GameSounds::Load("skid_loop");
    if (loop)
        sound->engineStartSound = bike_sound::MakeStartClip(*loop);

    TrackPointmy* tracker = you->AddComponent<TrackPointmy>();
    tracker->isPlayer = true;
    tracker->totalLapsDone = level.laps;
    tracker->LevelFinishPage = page.page;
    tracker->PlayerWinnAnim = parts.celebratingRider;
    tracker->PlayerDriveAnim = parts.ridingRider;
    tracker->txt_reward = page.reward;
    tracker->txt_wintext = page.result;

    GameObject* probe = GameObject::Create("AngleFinding", you->transform());
    probe->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    probe->AddComponent<AngleFindingmy>()->Wronwayimg = wrongWay;

    if (GameObject* rider = parts.ridingRider) {
        if (!rider->GetComponent<Animator>())
            rider->AddComponent<Animator>();
        biker_logic_mecanim* pose = rider->AddComponent<biker_logic_mecanim>();
        GameObject* joint = GameObject::Create("fakeCharPhysJoint", you->transform());
        pose->fakeCharPhysJoint = joint->transform();
        pose->bikeRideOn = you;
        GameObject* look = GameObject::Create("LookPoint", you->transform());
        look->transform()->SetLocalPosition({0.0f, 1.0f, 8.0f});
        pose->camPoint = look->transform();
        // The hands hold the grips on the bar, which turns with the steering.
        if (parts.bike && parts.bike->steeringWheel) {
            Transform* bar = parts.bike->steeringWheel;
            pose->IK_rightHandTarget = bar->Find("grip_right") ? bar->Find("grip_right") : bar;
            pose->IK_leftHandTarget = bar->Find("grip_left") ? bar->Find("grip_left") : bar;
        }
    }
    return tracker;
}

void EquipCamera(RaceSceneParts& parts)
{
    if (!parts.mainCamera)
        return;
    camSwitcher* chase = parts.mainCamera->AddComponent<camSwitcher>();
    chase->cameraTarget = parts.player->transform();
    // Close behind and a little above, tilted down only a few degrees: at racing speed (the
    // widest view) the bike and rider fill about a fifth of the screen's height, in its lower
    // middle, with the road ahead above them.
    chase->dist = kChaseHalfDistance;
    chase->height = kChaseHeight;
    chase->pitchDegrees = kChasePitchDegrees;
    for (int i = 0; i < parts.pointsPerLap && i < static_cast<int>(parts.waypoints.size()); ++i)
        chase->road.push_back(parts.waypoints[static_cast<std::size_t>(i)]->transform());
    chase->lookAheadMetres = kChaseLookAheadMetres;
    chase->lookAheadShare = kChaseLookAheadShare;
    chase->rollRate = kChaseRollRate;
    chase->keepClearOfWalls = true;
    Transform* bike = parts.player->transform();
    parts.mainCamera->transform()->SetPositionAndRotation(
        bike->position() - bike->forward() * (2.0f * kChaseHalfDistance) + Vector3::up() * kChaseHeight,
        Quaternion::Euler(kChasePitchDegrees, bike->eulerAngles().y, 0.0f));
    chase->backCamera = parts.mainCamera->GetComponent<Camera>();
    GameObject* around = GameObject::Create("AroundCamera", parts.mainCamera->transform());
    chase->aroundCamera = around->AddComponent<Camera>();
    chase->aroundCamera->SetEnabled(false);
    around->SetActive(false);
}

// A one-shot trigger across the road half-way round each lap.
void BuildLapTriggers(const RaceSceneParts& parts, const LevelData& level)
{
    const int perLap = parts.pointsPerLap;
    for (int lap = 0; lap < level.laps && perLap > 1; ++lap) {
        const std::size_t index = static_cast<std::size_t>(lap * perLap + perLap / 2);
        if (index >= parts.waypoints.size())
            break;
        const Transform* at = parts.waypoints[index]->transform();
        GameObject* trigger = GameObject::Create("WrongWayPointIndexIncrease (" + std::to_string(lap) + ")");
        trigger->transform()->SetPositionAndRotation(at->position(), at->rotation());
        BoxCollider* box = trigger->AddComponent<BoxCollider>();
        box->SetSize({level.roadWidth, kCheckpointHeight, kCheckpointDepth});
        box->SetCenter({0.0f, 0.5f * kCheckpointHeight, 0.0f});
        box->SetIsTrigger(true);
        trigger->AddComponent<WrongWayPointIndexIncrease>();
    }
}

std::string RaceTitle(const LevelData& level)
{
    if (level.mode == "quickrace")
        return "QUICK RACE";
    if (level.mode == "freeride")
        return "FREE RIDE";
    return "LEVEL " + std::to_string(level.careerLevel + 1);
}

} // namespace

void RaceSceneExtras::Attach(RaceSceneParts& parts)
{
    if (!parts.level || !parts.player || !parts.hudCanvas)
        return;
    const LevelData& level = *parts.level;
    EnsureLongLivedObjects();
    ExtendCentreLineBeyondTheFinish(parts);
    parts.waypointsManager->AddComponent<WaypointsManager>();

    const int racers = static_cast<int>(level.racers.size()) + 1;
    Transform* canvas = parts.hudCanvas->transform();
    const RaceUi::Hud hud = RaceUi::Build(canvas, racers);
    if (parts.inputs && parts.inputs->txt_CountDownTimre) {
        RaceUiStartCount* start = hud.group->AddComponent<RaceUiStartCount>();
        start->getReady = parts.inputs->txt_CountDownTimre->gameObject();
        start->go = hud.go;
    }
    const std::string title = RaceTitle(level);
    const RaceResultPage::Page page = RaceResultPage::Build(canvas, title.c_str(), level.laps);

    // The ranking, and the career's reward table for the finish.
    GameObject* ranking = GameObject::Create("RankManager");
    RankManager* ranks = ranking->AddComponent<RankManager>();
    ranks->txtRanks = hud.standings;
    ranks->txtplayerRank = hud.place;
    RewardManager* rewards = ranking->AddComponent<RewardManager>();
    const std::vector<MenuLevelTable::Level> career =
        MenuLevelTable::Load(std::filesystem::path(Application::dataPath()) / "levels");

    TrackPointmy* player = EquipPlayer(parts, level, page, hud.wrongWay);
    EquipCamera(parts);

    GameObject* managerObject = GameObject::Create("GameManager");
    MyGamemanagermy* manager = managerObject->AddComponent<MyGamemanagermy>();
    // The race manager pauses on the back key itself; its entry keeps the exit dialog away.
    managerObject->AddComponent<BackKeyPage>();
    for (const MenuLevelTable::Level& l : career) {
        manager->allLvls.push_back({l.laps, 0});
        rewards->totalLpas.push_back(l.laps);
        rewards->totalracers.push_back(l.racers);
        rewards->levelRewards.push_back({{l.rewards.begin(), l.rewards.end()}});
    }
    // Outside the career the lap counter shows this scene's laps, whatever level was chosen last.
    if (level.mode != "career")
        for (lvls& l : manager->allLvls)
            l.toTalLapsCount = level.laps;
    manager->Bikes = parts.bikeBodies;
    manager->txt_LapCounttxt = hud.laps;
    manager->txt_totalcoins = hud.coins;
    manager->sound_txt = hud.soundLabel;
    manager->soundIcon = hud.soundIcon;
    manager->soundOnPicture = UiStyle::Picture("sound");
    manager->soundOffPicture = UiStyle::Picture("sound_off");
    manager->PausePopUp = hud.pausePopUp;
    // The paused race shows a medium rectangle in the free corner left of the pause panel.
    BannerPlacement* pauseBanner = hud.pausePopUp->AddComponent<BannerPlacement>();
    pauseBanner->type = AdmobHandler_Quorvel::BannerType::Banner;
    pauseBanner->position = AdPosition::BottomLeft;
    manager->LevelFinishPage_G = page.page;
    manager->txt_coinsWon = page.reward;
    manager->TwoXreward = page.doubleReward;
    manager->playerObject = hud.group;
    manager->popupsParent = canvas;
    manager->isQuickrace = level.mode == "quickrace";
    manager->isfreeRide = level.mode == "freeride";

    RaceUiLapCounter* laps = managerObject->AddComponent<RaceUiLapCounter>();
    laps->progress = parts.progress;
    laps->player = player;

    // The computer riders, from the grid's nearest slot on.
    WaypointCircuit* route = BuildRiderRoute(parts, level);
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    for (std::size_t i = 0; i < level.racers.size() && i < parts.grid.size(); ++i) {
        const LevelRacer& racer = level.racers[i];
        manager->TotalAiplayers.push_back(
            BuildComputerRider(racer, static_cast<int>(i), parts.grid[i], catalogue.Get(racer.bike), route, level,
                               player, page.page));
    }
    BuildLapTriggers(parts, level);
    RaceEffects::Place(parts);

    // The rating and sharing prompts of the finish, above the page and below the loading page.
    const Tween_LCmy* finishButtons = parts.hudCanvasObject->GetComponent<Tween_LCmy>();
    const RatePopups::Popups prompts = RatePopups::Build(
        canvas, finishButtons && finishButtons->Btn_like_lc ? finishButtons->Btn_like_lc->GetComponent<Button>() : nullptr);
    page.page->AddComponent<LevelFinishPrompts>()->openedFromPage = prompts.shareAndRate;

    manager->LoadingPage_G = RaceUi::BuildLoadingPage(canvas);
    FocusMark::Create();
}
