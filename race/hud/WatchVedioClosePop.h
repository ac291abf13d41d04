#pragma once
// The revive pop-up shown after a fall: watching a rewarded video respawns the bike at the last
// waypoint and the race goes on; closing it fails the race.

#include "platform/core/Component.h"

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
    void Start() override;
    void OnDestroy() override;
};
