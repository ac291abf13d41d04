/*
 * Handles the player's contact with two separate indices: the race manager's own index decides
 * whether markers remain and which one the bike faces, while the shared static index picks the
 * marker to switch on.
 */
#include "race/progress/WrongWayPointIndexIncrease.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/AngleFindingmy.h"
#include "race/control/controlHub.h"

#include <string>

namespace {

// An index outside the list is ignored, so the shared static index can be passed in even when it
// equals the list's length.
void ActivateMarker(const AngleFindingmy& probe, int index)
{
    if (index >= 0 && index < static_cast<int>(probe.AngleDestination.size()))
        probe.AngleDestination[static_cast<std::size_t>(index)]->gameObject()->SetActive(true);
}

} // namespace

void WrongWayPointIndexIncrease::Start()
{
    outsideControls = controlHub::Find();
}

void WrongWayPointIndexIncrease::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject()->CompareTag("myplayer"))
        return;
    const AngleFindingmy* probe = AngleFindingmy::_inst;
    if (!probe) {
        // Returning here leaves the trigger switched on, so a later contact can try again.
        Debug::Log("AngleFinding script is null");
        return;
    }
    // Without a race manager the player counts as being at marker 0.
    const int index = MyGamemanagermy::_inst ? MyGamemanagermy::_inst->myangelindex : 0;
    if (index < AngleFindingmy::lengthOfAngleDestinations - 1) {
        ActivateMarker(*probe, AngleFindingmy::index_v);
        if (outsideControls && index >= 0 && index < static_cast<int>(probe->AngleDestination.size()))
            outsideControls->responTolookAt = probe->AngleDestination[static_cast<std::size_t>(index)];
        if (AngleFindingmy::index_v == AngleFindingmy::lengthOfAngleDestinations) {
            ++temp;
            Debug::Log("Lap finished" + std::to_string(temp));
        }
    } else {
        Debug::Log(std::to_string(AngleFindingmy::index_v) + "This is Last Index venu");
        AngleFindingmy::index_v = 0;
        ActivateMarker(*probe, 0);
    }
    gameObject()->SetActive(false);
}
