#pragma once
// Receives the window's SDL events as the RenderSystem pumps them (the SDL input source listens
// this way), so one event loop serves the window and the input.

union SDL_Event;

class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    // Called on the main thread for every event, in arrival order.
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
    // The window is closing and sends no more events; a listener drops its pointer to it here.
    virtual void OnWindowDestroyed() {}
};
