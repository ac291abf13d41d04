#pragma once
// A game pad's analog controls, as the input state keeps them.

enum class PadAxis {
    LeftStickX,    // -1 (left) .. 1 (right)
    LeftStickY,    // -1 (down) .. 1 (up)
    LeftTrigger,   // 0 .. 1
    RightTrigger,  // 0 .. 1
    Count          // number of axes, not an axis
};
