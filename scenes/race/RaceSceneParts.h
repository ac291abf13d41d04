#pragma once
// What the race scene builder made, handed to the parts of the race that attach their components
// to it (trackers, ranking, computer riders, result screens, camera, rider, sounds). The objects and
// components live as long as the scene (keep Handles in anything that waits); `level`, `track` and
// `bikeModel` are only valid during RaceSceneExtras::Attach: copy what is needed later.

#include "platform/math/Vector3.h"

#include <vector>

class Canvas;
class GameObject;
class Rigidbody;
class TrackGeometry;
class Transform;
class WheelCollider;
class BikeLapProgress;
class controlHub;
class keyboardControls;
class pro_bike5;
struct BikeModel;
struct LevelData;

struct RaceSceneParts {
    // A place on the track: where a computer rider starts, facing the driving direction.
    struct GridSlot {
        Vector3 position;  // world, metres, on the road surface
        Vector3 forward;   // unit, driving direction
        float distance = 0.0f;  // metres along the centre line from its first point
    };

    // level
    const LevelData* level = nullptr;
    const TrackGeometry* track = nullptr;
    int pointsPerLap = 0;  // centre-line waypoints of one lap

    // control record and inputs
    GameObject* gameScenario = nullptr;
    controlHub* hub = nullptr;
    keyboardControls* inputs = nullptr;  // on gameScenario

    // the player's bike "YOU"
    GameObject* player = nullptr;
    pro_bike5* bike = nullptr;
    Rigidbody* body = nullptr;
    const BikeModel* bikeModel = nullptr;
    int bikeNumber = 0;                   // the bike ridden (controlHub::currentbike at build)
    std::vector<GameObject*> bikeBodies;  // the looks of bikes 0..9 under "YOU/Bikes"; only the ridden one active
    BikeLapProgress* progress = nullptr;  // the bike's progress along the centre line; opens the finish
    WheelCollider* frontWheel = nullptr;  // "coll_front_wheel"
    WheelCollider* rearWheel = nullptr;   // "coll_rear_wheel"
    GameObject* ridingRider = nullptr;    // objRidAnim
    GameObject* fallingRider = nullptr;   // objfallAnim
    GameObject* celebratingRider = nullptr;  // shown at the finish; starts hidden

    // race HUD
    GameObject* hudCanvasObject = nullptr;
    Canvas* hudCanvas = nullptr;

    // track objects
    GameObject* waypointsManager = nullptr;  // "WaypointsManager"; waypoints are its children
    std::vector<GameObject*> waypoints;       // laps x pointsPerLap, driving order
    GameObject* rankingWayPoints = nullptr;   // "RankingWayPoints"; markers are its children
    std::vector<GameObject*> markers;         // waypoints.size() + 2
    GameObject* finishLine = nullptr;         // trigger tagged "FinishLine"
    GameObject* mainCamera = nullptr;         // tagged "MainCamera"

    // the computer riders' places on the starting grid, one per racer of the level in its order
    // (the player stands in the pack among them)
    std::vector<GridSlot> grid;
};
