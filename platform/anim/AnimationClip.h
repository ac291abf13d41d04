#pragma once
// A short animation as key poses in time; between keys each bone turns smoothly from one to the
// next. A looping clip starts again after its last key; another one holds the last key.

#include "platform/anim/AnimationPose.h"

#include <vector>

class AnimationClip {
public:
    struct Key {
        float time = 0.0f;  // seconds from the clip's start, rising from key to key
        AnimationPose pose;
    };

    AnimationClip() = default;
    // A clip that holds one pose.
    explicit AnimationClip(const AnimationPose& pose) : keys{{0.0f, pose}} {}

    // scene data
    std::vector<Key> keys;
    bool loop = false;

    // Seconds from the first key to the last.
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    // The pose at a time in seconds (wrapped for a looping clip); the default pose without keys.
    AnimationPose Sample(float seconds) const;
};
