#pragma once
// What the game asks of the window it is drawn in, without drawing anything itself: pictures loaded
// at run time for UI elements, and whether frames are shown. The window's renderer implements it
// (platform/window/RenderSystem); a run without a window has none, so game code finds it with
// Engine::GetSubsystem<GameWindow>() and does without when it is null.

#include "platform/core/EngineSubsystem.h"

#include <cstdint>
#include <memory>

class Texture2D;

class GameWindow : public EngineSubsystem {
public:
    // A picture for UI elements that name it by the returned id (TextureRef::id); ids are never 0
    // and never reused.
    virtual std::uint32_t RegisterTexture(std::shared_ptr<Texture2D> texture) = 0;
    virtual void UnregisterTexture(std::uint32_t id) = 0;

    // While false, frames are neither drawn nor paced: the game can run ahead at full speed (a
    // replay skipping forward) and the window keeps showing the last frame drawn.
    virtual void SetPresenting(bool presenting) = 0;
};
