#pragma once
// A flat picture in the 2D or 3D world, facing the camera's plane. It holds the picture and its
// tint; the scene renderer does not draw world sprites yet, as no scene of the game has one, so
// today it only carries the picture for whoever sets and reads it.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Sprite.h"

class SpriteRenderer : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    // scene data
    Sprite sprite;
    Color color = Color::white();
};
