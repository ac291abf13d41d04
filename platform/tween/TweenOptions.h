#pragma once
// How a tween runs: its length, start delay, easing curve, looping and callbacks. A plain value
// struct, written with designated initialisers at the call:
//   {.durationSeconds = 1.0f, .delaySeconds = 0.8f, .ease = EaseType::OutElastic, .onComplete = done}

#include "platform/tween/Easing.h"

#include <functional>

struct TweenOptions {
    enum class LoopType {
        None,      // one pass
        Loop,      // passes start again from the beginning
        PingPong,  // passes go there and back alternately
    };
    static constexpr int kLoopForever = 0;

    float durationSeconds = 1.0f;  // one pass; 0 jumps to the end when the delay is over
    float delaySeconds = 0.0f;     // before the first pass only
    EaseType ease = EaseType::Linear;
    LoopType loopType = LoopType::None;
    // Passes to play with Loop or PingPong (one way counts as a pass); kLoopForever or any value
    // below 1 never ends, and never calls onComplete.
    int loopCount = kLoopForever;
    bool ignoreTimeScale = false;  // runs on unscaled time: goes on while the game is paused

    // When the delay is over, before the first update; once per tween, not per pass.
    std::function<void()> onStart = nullptr;
    // Every frame the tween runs, after the target was changed: the current value for a float
    // value-to, the eased progress (0..1, beyond it for back and elastic curves) for the others.
    std::function<void(float)> onUpdate = nullptr;
    // Once, after the last pass reached its end value. Not called when the tween is stopped,
    // replaced or its object destroyed.
    std::function<void()> onComplete = nullptr;
};
