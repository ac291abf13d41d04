/*
 * Hides page elements by scale and animates them back in; a null element is ignored by each step.
 */
#include "game/ui/PageTweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void PageTweens::HideInstantly(GameObject* element)
{
    if (!element)
        return;
    // The stop comes first: a scale tween still running would write its own size over the zero set
    // here.
    Tween::Stop(*element, Tween::Kind::Scale);
    element->transform()->SetLocalScale(Vector3::zero());
}

void PageTweens::ScaleTo(GameObject* element, float size, float durationSeconds, float delaySeconds, EaseType ease)
{
    // One size serves both axes.
    ScaleTo(element, size, size, durationSeconds, delaySeconds, ease);
}

void PageTweens::ScaleTo(GameObject* element, float sizeX, float sizeY, float durationSeconds, float delaySeconds,
                         EaseType ease)
{
    if (element)
        Tween::ScaleTo(*element, Vector2{sizeX, sizeY},
                       {.durationSeconds = durationSeconds, .delaySeconds = delaySeconds, .ease = ease});
}
