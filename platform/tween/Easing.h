#pragma once
// Robert Penner's easing curves as pure functions of the progress t (0 at the start of a tween, 1
// at its end), each giving 0 at t = 0 and 1 at t = 1. Back and elastic curves overshoot 0..1 on
// the way. Values of t outside 0..1 are clamped.

enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

struct Easing {
    static float Evaluate(EaseType ease, float t);

    static float Linear(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
    static float InSine(float t);
    static float OutSine(float t);
    static float InOutSine(float t);
    static float InExpo(float t);
    static float OutExpo(float t);
    static float InOutExpo(float t);
    static float InCirc(float t);
    static float OutCirc(float t);
    static float InOutCirc(float t);
    // Overshoot 1.70158 (about 10 %), 1.70158 × 1.525 for in-out.
    static float InBack(float t);
    static float OutBack(float t);
    static float InOutBack(float t);
    // Amplitude 1, period 0.3 of the tween (0.45 for in-out).
    static float InElastic(float t);
    static float OutElastic(float t);
    static float InOutElastic(float t);
    static float InBounce(float t);
    static float OutBounce(float t);
    static float InOutBounce(float t);
};
