#pragma once
// A value animation attached to the animated object for its duration: an image's fill amount
// from 0, or an audio source's volume from its current value.

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

class GameObject;

class ValueTomy : public Component {
public:
    // Fill of the object's image from 0 to `value` over `fillTime` after `delayTime` seconds.
    static void FillAmountTo(GameObject* target, float value, float fillTime, float delayTime, EaseType ease);
    // The object's audio source volume from its current value to `value`; stopped at 0 or below.
    static void VolumeTo(GameObject* target, float value, float fillTime, float delayTime, EaseType ease);
};
