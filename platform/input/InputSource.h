#pragma once
// Where the input of a frame comes from: a device back end (the SDL window) or a script. The
// input system calls Fill once at the start of every frame, before any component runs.

class InputState;

class InputSource {
public:
    virtual ~InputSource() = default;

    // Reports this frame's events into the state: key and button changes, finger events, the
    // pointer position, the tilt and the screen size. Whatever is not reported keeps last
    // frame's value (held keys stay held). unscaledDeltaTime is the frame's real time in seconds.
    virtual void Fill(InputState& state, float unscaledDeltaTime) = 0;
};
