#pragma once
// Shared steps of the page animation sets.

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

class GameObject;

namespace PageTweens {

// Sets the local scale to zero at once and drops any scale animation still pending on it, so
// the next entry animation starts from nothing.
void HideInstantly(GameObject* element);
// Scales x and y to `size` (z unchanged).
void ScaleTo(GameObject* element, float size, float durationSeconds, float delaySeconds, EaseType ease);
// Scales x to 1 and y to `sizeY`.
void ScaleTo(GameObject* element, float sizeX, float sizeY, float durationSeconds, float delaySeconds, EaseType ease);

} // namespace PageTweens
