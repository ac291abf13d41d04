#pragma once
// The revive pop-up shown after a fall: watching a rewarded video respawns the bike at the last
// waypoint and the race goes on; closing it (or the back key) fails the race. While it is up the
// race is held as a full-screen ad holds it (time scale 0): the computer riders and the race
// clock wait for the player's answer, and go on when the pop-up goes (RaceHold).

#include "platform/core/Component.h"
#include "race/hud/RaceHold.h"

class controlHub;

class WatchVedioClosePop : public Component {
public:
    static inline WatchVedioClosePop* _inst = nullptr;

    // state
    GameObject* ctrlHub = nullptr;
    controlHub* outsideControls = nullptr;

    // the watch button: a rewarded video, whose success respawns the bike
    void WatchVideoToResume();
    // The video's outcome as the service hub reports it.
    void ReviveVideoWatched(bool watched);
    // the close button: the race is failed
    void ClosePop();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RaceHold m_hold;
};
