#pragma once
// A checkpoint of the computer riders' route (a point of the route's WaypointCircuit with a box
// trigger). When the player passes it, the race manager's counter goes up and the next
// checkpoint of the chain takes over: only one checkpoint's box is on at a time.

#include "platform/core/Component.h"

class playerPositonCheker : public Component {
public:
    // The point of the route whose box is on next; kept across races.
    static inline int nextWaypointPosition = 0;

    void OnTriggerEnter(Collider& other) override;
};
