#pragma once
// A sprite (or a plain colour when it has none) filling the element's rectangle; a Filled image
// shows only the part fillAmount gives, as progress bars, rating bars and timers do. A Sliced image
// cuts its sprite in nine: the corners keep their shape at any size, the edges and the middle
// stretch, so one small rounded picture makes panels and buttons of every size.

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <array>

class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}

    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values by method
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // scene data
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;        // one of the Origin enumerations of fillMethod
    bool fillClockwise = true; // Radial360 only
    float sliceSize = 0.0f;    // Sliced only: canvas units the sprite's border takes on screen

    // One part of a Sliced image: where it goes in the element's rectangle and which part of
    // the picture (0..1 texture coordinates, from the lower left) it shows.
    struct Slice {
        Rect rect;
        Rect uv;
        bool centre = false;  // the stretched middle part
    };
    // The parts of a Sliced image over `rect`, returning how many (up to nine; a rectangle
    // smaller than two corners shrinks them to fit). 0 when the image is not sliced.
    int Slices(const Rect& rect, std::array<Slice, 9>& out) const;

    // 0..1 of the image shown when Filled; values outside are clamped
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    // Makes the element as large as the sprite's pixels.
    void SetNativeSize();

private:
    float m_fillAmount = 1.0f;
};
