/*
 * Starts the tweens of the whole count at once, spaced only by their delays.
 */
#include "race/hud/Tween_Countingmy.h"

#include "game/ui/AlphaScript.h"
#include "game/ui/PageTweens.h"

void Tween_Countingmy::Awake()
{
    myScript = this;
}

void Tween_Countingmy::Start()
{
    Tween_CountingIn();
}

void Tween_Countingmy::OnDestroy()
{
    if (myScript == this)
        myScript = nullptr;
}

void Tween_Countingmy::Tween_CountingIn()
{
    const float fadeDelays[] = {0.5f, 1.5f, 2.5f, 3.5f};
    // Figure k grows from k seconds and fades from k + 0.5: the second appears at 1 s and is gone
    // at 2 s, when the third begins.
    for (std::size_t k = 0; k < NumObj.size() && k < 4; ++k) {
        PageTweens::ScaleTo(NumObj[k], 1.0f, 1.0f, 1.0f, static_cast<float>(k), EaseType::OutSine);
        const float fadeSeconds = k < 3 ? 0.5f : 0.25f;
        AlphaScript::AlphFade(NumObj[k], 0.0f, fadeSeconds, fadeDelays[k], EaseType::Linear, true);
    }
}
