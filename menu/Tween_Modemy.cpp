/*
 * Plays the mode buttons' entry, bouncing them in after delays of 0.6, 0.7 and 0.8 seconds.
 */
#include "menu/Tween_Modemy.h"

#include "game/ui/PageTweens.h"

void Tween_Modemy::Awake()
{
    myScript = this;
}

void Tween_Modemy::OnDestroy()
{
    if (myScript == this)
        myScript = nullptr;
}

void Tween_Modemy::modesPgeIn()
{
    // Without this reset a second visit would find the buttons at full size and show no bounce.
    modesPgeout();
    PageTweens::ScaleTo(career, 1.0f, 1.0f, 0.6f, EaseType::OutBounce);
    PageTweens::ScaleTo(quickerace, 1.0f, 1.0f, 0.7f, EaseType::OutBounce);
    PageTweens::ScaleTo(timeattack, 1.0f, 1.0f, 0.8f, EaseType::OutBounce);
}

void Tween_Modemy::modesPgeout()
{
    for (GameObject* button : {career, quickerace, timeattack})
        PageTweens::HideInstantly(button);
}
