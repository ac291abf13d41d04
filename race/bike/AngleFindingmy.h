#pragma once
// The player's direction probe, carried by the bike: every frame it faces the orientation marker
// two ahead of the player's waypoint. Turned away from it (riding the wrong way) it shows the
// warning, and a second later, if the warning is still up, the bike is respawned at the current
// waypoint's marker.

#include "platform/core/Component.h"

#include <vector>

class GameObject;

class AngleFindingmy : public Component {
public:
    // Local yaw of the probe, degrees, inside which the bike counts as facing the wrong way.
    static constexpr float kWrongWayFromDegrees = 85.0f;
    static constexpr float kWrongWayToDegrees = 250.0f;
    static constexpr float kRespawnDelaySeconds = 1.0f;

    static inline AngleFindingmy* _inst = nullptr;
    static inline int index_v = 0;
    static inline int lengthOfAngleDestinations = 0;  // markers of the scene, taken at start

    // state
    std::vector<Transform*> AngleDestination;  // the children of "RankingWayPoints"; k belongs to waypoint k
    GameObject* Wronwayimg = nullptr;          // scene data: the warning
    bool isOnetime = false;                    // a delayed check is pending

    // The delayed check: respawns the bike when the warning is still shown and the race runs.
    void ExecuteOntimeInUpdate();
    // The race is on: neither finished, fallen nor failed. Only then does the probe warn or
    // respawn.
    static bool Racing();

    // engine hooks
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
