#pragma once
// The screen (or window) the game is shown on, in pixels, as the back end last reported it to
// the input system; the default size of InputState when no input system runs.

struct Screen {
    static int width();
    static int height();
};
