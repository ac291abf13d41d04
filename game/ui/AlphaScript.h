#pragma once
// The alpha fader: fades a text's or an image's colour alpha. The fader component is attached to
// the faded object for the duration of the fade.

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

class GameObject;

class AlphaScript : public Component {
public:
    // Shared by all fades; read when an image fade completes (false: deactivate the object).
    static inline bool IsNeedImageFalse = true;

    static void AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime, EaseType ease,
                         bool ObjActive);

    void OnDisable() override;
};
