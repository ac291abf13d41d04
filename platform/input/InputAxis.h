#pragma once
// A virtual axis driven by two pairs of keys, smoothed as the engine's input manager smooths its
// "Horizontal" and "Vertical" axes: the value moves towards the pressed direction at
// `sensitivity` units a second and back to 0 at `gravity` units a second, in -1..1.

#include "platform/input/KeyCode.h"
#include "platform/input/PadAxis.h"

#include <string>

class InputState;

struct InputAxis {
    std::string name;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    float sensitivity = 3.0f;  // units a second towards the pressed direction
    float gravity = 3.0f;      // units a second back to 0 with no key held
    float dead = 0.001f;       // |value| below this reads as 0
    bool snap = true;          // pressing the opposite direction first jumps to 0
    // A pad's analog controls on the same axis, read as they are while no key is held: the
    // positive one minus the negative one. Count means none.
    PadAxis padPositive = PadAxis::Count;
    PadAxis padNegative = PadAxis::Count;

    // The axes every game gets: arrows and WASD; the left stick steers, the right trigger
    // throttles and the left one brakes.
    static InputAxis Horizontal();
    static InputAxis Vertical();

    // -1, 0 or 1 from the keys held now; 0 when both directions are held.
    float Raw(const InputState& state) const;
    // One smoothing step over `seconds` of unscaled frame time.
    void Update(const InputState& state, float seconds);
    // The keys' smoothed value, or the pad's while no key moves it; 0 inside the dead zone.
    float value() const;
    void Reset() { m_value = 0.0f; }

private:
    float m_value = 0.0f;
    float m_pad = 0.0f;
};
