/*
 * Takes a snapshot of the race from the live scene on each call and prints part of it as one line.
 * Nothing is kept between calls, so a failure or a fall is reported only while its pop-up is
 * visible.
 */
#include "race/progress/RaceResults.h"

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "race/MyGamemanagermy.h"
#include "race/control/controlHub.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"

namespace {

bool Shown(const Handle<GameObject>& object)
{
    const GameObject* go = object.Get();
    return go && go->activeInHierarchy();
}

} // namespace

RaceResults RaceResults::Summary()
{
    RaceResults r;
    const GameObject* you = GameObject::Find("YOU");
    const TrackPointmy* tracker = you ? you->GetComponent<TrackPointmy>() : nullptr;
    // Crossing the line is not enough: the tracker sets this flag after its finish delay, once the
    // award is made.
    r.finished = tracker && tracker->awarded();
    if (const controlHub* hub = controlHub::Find()) {
        r.failed = Shown(hub->LevelFailedPopUp);
        r.fallen = Shown(hub->watchVideoPopUp);
    }
    // A fall alone does not end the race, since the revive pop-up may still lead to a respawn.
    r.over = r.finished || r.failed;
    r.position = RankManager::playerFinalRank;
    r.racers = RankManager::instance ? RankManager::instance->totalplayerCount : 0;
    // The tracker cannot be null here, because finished requires it.
    if (r.finished) {
        r.stars = tracker->starsWon();
        r.coinsWon = tracker->coinsWon();
        r.raceSeconds = tracker->raceSeconds();
    }
    if (const GameDataHandler* handler = GameDataHandler::Instance; handler && handler->GameData)
        r.coinsTotal = handler->GameData->myGameCoins;
    return r;
}

std::string RaceResults::ToString() const
{
    return "finished=" + std::to_string(finished ? 1 : 0) + " position=" + std::to_string(position) +
           " racers=" + std::to_string(racers) + " stars=" + std::to_string(stars) +
           " coins_won=" + std::to_string(coinsWon) + " coins_total=" + std::to_string(coinsTotal);
}
