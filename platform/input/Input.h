#pragma once
// Game code's access to the input of the current frame, as the engine's Input class offers it.
// Without an input system every query answers with a neutral value (nothing held, no touches,
// a phone lying flat) and the first such query logs a warning.

#include "platform/input/KeyCode.h"
#include "platform/input/PadAxis.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

struct Input {
    // The phone's back key arrives as this key code.
    static constexpr KeyCode backKey = KeyCode::Escape;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // "Horizontal" or "Vertical": smoothed in -1..1; GetAxisRaw gives -1, 0 or 1. An unknown
    // axis name logs an error once and reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    // mouse: 0 left, 1 right, 2 middle; position in screen pixels from the bottom left, z 0
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static int touchCount();
    // Touch number `index` of this frame; an index out of range logs an error and returns an
    // empty touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Device tilt in g (see InputState::acceleration).
    static Vector3 acceleration();

    // A game pad's analog control, dead zone taken off (see InputState::padAxes); 0 without a pad.
    static float GetPadAxis(PadAxis axis);
};
