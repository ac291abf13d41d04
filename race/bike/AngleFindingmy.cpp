/*
 * Aims a probe at a marker ahead of the player and reads its local yaw to raise a wrong-way
 * warning and a delayed respawn. Start collects the markers, Update aims and schedules, and
 * ExecuteOntimeInUpdate tests again before it messages the bike. The flag isOnetime links the last
 * two and keeps at most one check pending.
 */
#include "race/bike/AngleFindingmy.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "race/MyGamemanagermy.h"
#include "race/control/controlHub.h"

void AngleFindingmy::Awake()
{
    _inst = this;
}

void AngleFindingmy::Start()
{
    index_v = 0;
    AngleDestination.clear();
    if (const GameObject* markers = GameObject::Find("RankingWayPoints"))
        AngleDestination = markers->transform()->children();
    lengthOfAngleDestinations = static_cast<int>(AngleDestination.size());
}

void AngleFindingmy::OnDestroy()
{
    if (_inst == this)
        _inst = nullptr;
}

void AngleFindingmy::Update()
{
    if (index_v > lengthOfAngleDestinations - 1)
        index_v = 0;
    const MyGamemanagermy* manager = MyGamemanagermy::_inst;
    if (!manager)
        return;
    // Only a bike in the race is turned round: not after the finish, a fall or a failed race,
    // when a respawn would bring it back to life behind the pop-ups.
    if (!Racing()) {
        if (Wronwayimg && Wronwayimg->activeSelf())
            Wronwayimg->SetActive(false);
        return;
    }
    // With the player at waypoint 4, myangelindex is 5 and the target is marker 6. A target past
    // the last marker ends the update and leaves the warning as it was.
    const int target = manager->myangelindex + 1;
    if (target < 0 || target >= static_cast<int>(AngleDestination.size()))
        return;
    transform()->LookAt(AngleDestination[static_cast<std::size_t>(target)]->position());

    const float yaw = transform()->localEulerAngles().y;
    // A yaw of 180 means the marker is straight behind and warns; 300 is only 60 degrees to one
    // side and does not.
    if (yaw > kWrongWayFromDegrees && yaw < kWrongWayToDegrees) {
        if (Wronwayimg && !Wronwayimg->activeSelf())
            Wronwayimg->SetActive(true);
        if (!isOnetime) {
            Invoke([this] { ExecuteOntimeInUpdate(); }, kRespawnDelaySeconds);
            isOnetime = true;
        }
    } else if (Wronwayimg && Wronwayimg->activeSelf()) {
        Wronwayimg->SetActive(false);
    }
}

bool AngleFindingmy::Racing()
{
    const controlHub* hub = controlHub::Find();
    if (!hub || hub->isLevelCompleted || hub->watchvedioRespornv)
        return false;
    const auto shown = [](const Handle<GameObject>& popup) {
        const GameObject* go = popup.Get();
        return go && go->activeInHierarchy();
    };
    return !shown(hub->watchVideoPopUp) && !shown(hub->LevelFailedPopUp);
}

void AngleFindingmy::ExecuteOntimeInUpdate()
{
    // A bike that turned back in time has lowered the warning and is not respawned. The flag is
    // released either way, so a later warning can schedule a new check.
    if (Wronwayimg && Wronwayimg->activeSelf() && Racing())
        if (GameObject* bike = GameObject::Find("YOU"))
            bike->SendMessage("AfterFallRespon");
    isOnetime = false;
    Debug::Log("I am here to one Time");
}
