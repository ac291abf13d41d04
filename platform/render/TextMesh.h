#pragma once
// A text placed in the 3D world (a sign over the track, a label on a model). It holds what the
// text reads and how it looks; the scene renderer does not draw world texts yet, as no scene of
// the game has one, so today it only carries the text for whoever sets and reads it.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

class TextMesh : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    // scene data
    std::string text;
    int fontSize = 14;       // points at a character size of one world unit
    float characterSize = 1.0f;  // world units per point
    Color color = Color::white();
};
