#pragma once
// The phone's sideways tilt emulated from two keys on a desktop (the left and right arrows, or a
// pad's D-pad). Holding a key tilts the phone towards that side, gently at first and then faster,
// so a short tap gives a small correction and a hold a full lean; with neither key held (or both)
// the phone comes back to level quickly by itself. Stepped once a frame on real time.

struct KeyTilt {
    struct Tuning {
        float gentleRate = 0.4f;      // g per second while a key has been held less than gentleSeconds
        float gentleSeconds = 0.3f;
        float rampRate = 1.0f;        // g per second after that
        float maxTilt = 0.45f;        // g: the tilt of a key held long
        float centreRate = 2.5f;      // g per second back to level, also on the way to the other side
    };

    Tuning tuning;
    float x = 0.0f;  // g, negative to the left

    void Step(bool leftHeld, bool rightHeld, float seconds);

private:
    float m_heldSeconds = 0.0f;  // how long the key of the current side has been held
    int m_side = 0;              // -1 left, +1 right, 0 none
};
