/*
 * Brings the attribute panel in by hiding it first and then scaling it with a bounce, and takes it
 * out without animation.
 */
#include "menu/garage/Tween_Garagemy.h"

#include "game/ui/PageTweens.h"

void Tween_Garagemy::Awake()
{
    myscript = this;
}

void Tween_Garagemy::OnDestroy()
{
    if (myscript == this)
        myscript = nullptr;
}

void Tween_Garagemy::AttributsIn()
{
    PageTweens::HideInstantly(obj1);
    PageTweens::ScaleTo(obj1, 1.0f, 0.5f, 0.5f, EaseType::OutBounce);
}

void Tween_Garagemy::AttributsOut()
{
    PageTweens::HideInstantly(obj1);
}
