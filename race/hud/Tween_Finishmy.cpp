/*
 * Scales the two finish banners up with a bounce after half a second. FinishIn first shrinks them
 * to zero, so each call plays the entry from the start.
 */
#include "race/hud/Tween_Finishmy.h"

#include "game/ui/PageTweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void Tween_Finishmy::Awake()
{
    myscript = this;
}

void Tween_Finishmy::OnDestroy()
{
    if (myscript == this)
        myscript = nullptr;
}

void Tween_Finishmy::FinishIn()
{
    Finishout();
    for (GameObject* banner : {obj_Right, obj_left})
        PageTweens::ScaleTo(banner, 1.0f, 1.0f, 1.0f, 0.5f, EaseType::OutBounce);
}

void Tween_Finishmy::Finishout()
{
    for (GameObject* banner : {obj_Right, obj_left})
        if (banner)
            banner->transform()->SetLocalScale(Vector3::zero());
}
