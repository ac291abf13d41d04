#pragma once
// One finger on the screen, as the engine reports it each frame.

#include "platform/math/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;             // stays the same for the life of the touch
    Vector2 position;             // screen pixels, origin at the bottom left, y up
    Vector2 deltaPosition;        // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};
