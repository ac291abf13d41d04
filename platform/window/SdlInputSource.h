#pragma once
// The desktop input back end: the window's keyboard, mouse and touch events, the device's
// accelerometer and a game pad, reported into the input state each frame.
// What it really does: keys (Escape is also the phone's back key; Android's back key arrives as
// Escape); the mouse as the pointer and, while the left button is held, as touch 0; real fingers
// as further touches with their own ids; the accelerometer through SDL's sensor API, its sideways
// tilt through a TiltFilter (small dead zone, short smoothing); the window's size in pixels; all
// keys released when the window loses focus. A game pad through SDL's game-controller API: its
// left stick a pad axis (the race steers with it as with the arrow keys), its triggers the pad
// axes that throttle and brake, its buttons JoystickButton0..7; for the menus its D-pad also
// presses the arrow keys, A presses Return, and B, Back and Start press Escape.
// What it fakes: without an accelerometer (a desktop) the phone lies flat and level, (0, 0, -1);
// the race then steers with the arrow keys and the stick directly, not through a tilt.
// Closing the window (handled by the RenderSystem) quits the application.

#include "platform/input/InputSource.h"
#include "platform/window/SdlEventListener.h"

#include <memory>

class RenderSystem;

class SdlInputSource final : public InputSource, public SdlEventListener {
public:
    static constexpr float kPadStickDeadZone = 0.15f;  // share of the stick's travel
    static constexpr float kPadTriggerDeadZone = 0.05f;  // share of the trigger's travel

    // Listens to the window's events from now on.
    explicit SdlInputSource(RenderSystem& window);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // True when the device has an accelerometer (the tilt is then real, not emulated).
    bool hasAccelerometer() const;

    void Fill(InputState& state, float unscaledDeltaTime) override;
    void OnSdlEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
