#pragma once
// A line or block of text on a canvas. The renderer lays it out inside the element's rectangle
// with the given alignment; sizes are in canvas units.

#include "platform/ui/Graphic.h"

#include <string>

class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) {}

    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    // scene data
    std::string text;
    int fontSize = 14;  // canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool bold = false;
    std::string font;   // font asset name; empty for the default font
};
