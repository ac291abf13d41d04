/*
 * Finds the pose at a time by wrapping it for loops, then blending the two neighbouring keys.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

AnimationPose AnimationClip::Sample(float seconds) const
{
    if (keys.empty())
        return {};
    const float length = this->length();
    float t = seconds;
    if (loop && length > 0.0f) {
        t = std::fmod(t, length);
        // fmod keeps the sign: -0.5 in a two-second loop stays -0.5 and becomes 1.5 here.
        if (t < 0.0f)
            t += length;
    }
    if (t <= keys.front().time)
        return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return AnimationPose::Blend(a.pose, b.pose, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().pose;
}
