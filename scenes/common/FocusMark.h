#pragma once
// The visible mark of the keyboard's focus: a bright frame drawn around the control the event
// system's focus is on, on a canvas above every other, hidden while nothing has the focus. It
// follows the control every frame after the tweens, so a control still popping in is framed
// where it is drawn.

#include "platform/core/Component.h"

#include <array>

class Image;
class Transform;

class FocusMark : public Component {
public:
    static constexpr float kThickness = 5.0f;  // canvas units
    static constexpr float kGap = 4.0f;        // canvas units between the control and the frame

    // scene data
    std::array<Image*, 4> edges{};  // bottom, top, left, right

    void LateUpdate() override;

    // A frame on a canvas of its own, drawn above the scene's others.
    static FocusMark* Create();

private:
    void Hide();
};
