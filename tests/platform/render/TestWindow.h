#pragma once
// What the window tests share: whether this run has a display at all, and the options of a small
// test window (no vsync, no frame cap, so frames come as fast as the tests ask for them).

#include "platform/window/RenderSystem.h"

#include <cstdlib>

inline bool HasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

inline WindowOptions TestWindowOptions(int width, int height)
{
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.frameRateCap = 0;
    return options;
}
