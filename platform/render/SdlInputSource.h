#pragma once
// The desktop input back end: the window's keyboard, mouse and touch events, and the device's
// accelerometer, reported into the input state each frame.
// What it really does: keys (Escape is also the phone's back key; Android's back key arrives as
// Escape); the mouse as the pointer and, while the left button is held, as touch 0; real fingers
// as further touches with their own ids; the accelerometer through SDL's sensor API; the window's
// size in pixels; all keys released when the window loses focus.
// What it fakes: without an accelerometer (a desktop) the tilt follows the left and right arrow
// keys: holding one leans the phone to that side, acceleration.x moving at kTiltRate g per second
// to -kTiltG (left) or +kTiltG (right); releasing both (or holding both) brings it back to 0 at
// the same rate. The phone then lies flat otherwise: y 0, z -1.
// Closing the window (handled by the RenderSystem) quits the application.

#include "platform/input/InputSource.h"
#include "platform/render/SdlEventListener.h"

#include <memory>

class RenderSystem;

class SdlInputSource final : public InputSource, public SdlEventListener {
public:
    static constexpr float kTiltG = 0.5f;     // g: the emulated tilt when an arrow key is held
    static constexpr float kTiltRate = 2.0f;  // g per second: reaches kTiltG in a quarter second

    // The emulated tilt of a desktop, in g, stepped once a frame from the two arrow keys.
    struct KeyTilt {
        float x = 0.0f;
        void Step(bool leftHeld, bool rightHeld, float seconds);
    };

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
