#pragma once
// A texture drawn as is, with a part of it picked by uvRect (0..1 of the texture); used for
// pictures loaded at run time (house ads).

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextureRef.h"

class RawImage : public Graphic {
public:
    RawImage() : Graphic(Kind::RawImage) {}

    // scene data
    TextureRef texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};
