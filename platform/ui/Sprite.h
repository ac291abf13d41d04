#pragma once
// A picture for an Image: a texture, the picture's size in pixels (its native size) and, for a
// picture cut in nine, the width of its fixed edges.

#include "platform/math/Vector2.h"
#include "platform/ui/TextureRef.h"

struct Sprite {
    TextureRef texture;
    Vector2 size;  // pixels
    // Pixels at each edge of the picture that a Sliced image keeps unstretched (its corners).
    float border = 0.0f;
    // Above 0: the middle of a picture cut in nine is one plain tone at this brightness, and is
    // filled as a plain colour (far cheaper than sampling the picture across a large panel).
    float centreShade = 0.0f;

    explicit operator bool() const { return static_cast<bool>(texture); }
    bool operator==(const Sprite&) const = default;
};
