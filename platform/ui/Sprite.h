#pragma once
// A picture for an Image: a texture and the picture's size in pixels (its native size).

#include "platform/math/Vector2.h"
#include "platform/ui/TextureRef.h"

struct Sprite {
    TextureRef texture;
    Vector2 size;  // pixels

    explicit operator bool() const { return static_cast<bool>(texture); }
    bool operator==(const Sprite&) const = default;
};
