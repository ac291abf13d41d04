#pragma once
// A sprite (or a plain colour when it has none) filling the element's rectangle; a Filled image
// shows only the part fillAmount gives, as progress bars, rating bars and timers do.

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}

    enum class Type { Simple, Filled };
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

    // 0..1 of the image shown when Filled; values outside are clamped
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    // Makes the element as large as the sprite's pixels.
    void SetNativeSize();

private:
    float m_fillAmount = 1.0f;
};
