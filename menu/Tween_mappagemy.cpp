/*
 * Replays the map page's entry by hiding each element before bouncing it in, and can also hide a
 * single element on request.
 */
#include "menu/Tween_mappagemy.h"

#include "game/ui/PageTweens.h"

void Tween_mappagemy::Awake()
{
    myscript = this;
}

void Tween_mappagemy::OnDestroy()
{
    if (myscript == this)
        myscript = nullptr;
}

void Tween_mappagemy::Mappagein()
{
    for (GameObject* element : obj1) {
        PageTweens::HideInstantly(element);
        PageTweens::ScaleTo(element, 1.0f, 1.0f, 0.5f, EaseType::OutBounce);
    }
}

void Tween_mappagemy::Mappageout(GameObject* element)
{
    PageTweens::HideInstantly(element);
}
