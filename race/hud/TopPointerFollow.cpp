/*
 * Glides towards its focus in x and z, and stands still while the focus is missing or inactive.
 */
#include "race/hud/TopPointerFollow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void TopPointerFollow::Update()
{
    if (!myFocus || !myFocus->activeInHierarchy())
        return;
    // A 0.02 s frame closes a tenth of the gap; from 0.2 s on the clamp prevents overshooting.
    const float t = Mathf::Clamp01(kFollowRate * Time::deltaTime());
    const Vector3 here = transform()->position();
    const Vector3 focus = myFocus->transform()->position();
    transform()->SetPosition({Mathf::Lerp(here.x, focus.x, t), here.y, Mathf::Lerp(here.z, focus.z, t)});
}
