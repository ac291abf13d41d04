#pragma once
// What the event system tells a handler about one pointer (a finger or the left mouse button).

#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

class GameObject;

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;  // the finger id, or kMousePointerId
    Vector2 position;                 // screen pixels from the bottom left
    Vector2 delta;                    // pixels moved since the previous frame
    Vector2 pressPosition;            // where the pointer went down
    bool dragging = false;
    bool eligibleForClick = false;    // a release over pointerPress will click
    Handle<GameObject> pointerEnter;  // the object under the pointer (the hit raycast target)
    Handle<GameObject> pointerPress;  // the object that took the press
    Handle<GameObject> pointerDrag;   // the object that takes the drag
};
