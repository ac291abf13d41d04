#pragma once
// The name of the rider a ghost stands for, over the ghost on the HUD: it follows the ghost's
// place on the screen and hides while the ghost is behind the camera or off the screen. Ghosts
// riding close together stack their names instead of writing one over the other. On the ghost's
// object, after its GhostRider, so it reads where the ghost is this frame.

#include "platform/core/Component.h"

class Canvas;
class Text;

class GhostNameTag : public Component {
public:
    // Over the ghost's origin, metres: above a rider's helmet.
    static constexpr float kHeightMetres = 1.9f;
    // A name's room on the canvas, canvas units: names nearer than this are stacked.
    static constexpr float kLineWidth = 220.0f;
    static constexpr float kLineHeight = 28.0f;

    // scene data
    Text* label = nullptr;     // on the riding HUD's canvas, anchored at its centre
    Canvas* canvas = nullptr;  // that canvas

    // engine hooks
    void LateUpdate() override;
};
