#pragma once
// The track's centre line: the active descendants of this object, in depth-first hierarchy
// order, are the waypoints in driving order. The list is rebuilt every frame, so waypoints
// switched on or off take part from the next frame.

#include "platform/core/Component.h"

#include <vector>

class WaypointsManager : public Component {
public:
    static inline WaypointsManager* instance = nullptr;

    // state: the centre line's points, rebuilt every frame
    std::vector<Transform*> waypoints;

    void Rebuild();

    // engine hooks
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Collect(const Transform& parent);
};
