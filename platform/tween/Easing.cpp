/*
 * Computes easing curves in closed form, with no state between calls. Each curve first brings t
 * into 0..1 through Clamp01, so the formulas need no checks of their own for roots and powers. The
 * in-out curves join two halves that meet at 0.5, and the bounce variants are all built from
 * OutBounce. Evaluate picks a curve by its enum value.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
// Works out to about 2.595.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// NaN needs its own test because std::clamp would hand it back unchanged; here it counts as the
// start of the tween.
float Clamp01(float t)
{
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float Easing::Linear(float t) { return Clamp01(t); }

float Easing::InQuad(float t) { t = Clamp01(t); return t * t; }
// Same as 1 - (1 - t)², so t = 0.5 gives 0.75.
float Easing::OutQuad(float t) { t = Clamp01(t); return t * (2.0f - t); }
float Easing::InOutQuad(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return 2.0f * t * t;
    // u runs from 1 down to 0 over the second half: t = 0.75 gives u = 0.5 and a result of 0.875.
    const float u = 2.0f - 2.0f * t;
    return 1.0f - u * u / 2.0f;
}

float Easing::InCubic(float t) { t = Clamp01(t); return t * t * t; }
// Shifting t to -1..0 mirrors the in curve. An odd power stays negative there, so 1 is added: t =
// 0.5 gives -0.125 + 1 = 0.875.
float Easing::OutCubic(float t) { t = Clamp01(t) - 1.0f; return t * t * t + 1.0f; }
float Easing::InOutCubic(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return 4.0f * t * t * t;
    // u runs from -1 to 0, so t = 0.75 gives -0.125 / 2 + 1 = 0.9375.
    const float u = 2.0f * t - 2.0f;
    return u * u * u / 2.0f + 1.0f;
}

float Easing::InQuart(float t) { t = Clamp01(t); return t * t * t * t; }
// An even power is positive, so it is subtracted from 1, unlike in the cubic and quintic curves.
float Easing::OutQuart(float t) { t = Clamp01(t) - 1.0f; return 1.0f - t * t * t * t; }
float Easing::InOutQuart(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return 8.0f * t * t * t * t;
    // The factor 8 makes both halves reach 0.5 in the middle: 8 × 0.5⁴ = 0.5.
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float Easing::InQuint(float t) { t = Clamp01(t); return t * t * t * t * t; }
float Easing::OutQuint(float t) { t = Clamp01(t) - 1.0f; return t * t * t * t * t + 1.0f; }
float Easing::InOutQuint(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return 16.0f * t * t * t * t * t;
    // Here the factor is 16, since 16 × 0.5⁵ = 0.5.
    const float u = t - 1.0f;
    return 16.0f * u * u * u * u * u + 1.0f;
}

// A quarter wave for in and out, and half a wave for in-out; t = 0.5 gives about 0.293, 0.707 and
// 0.5.
float Easing::InSine(float t) { return 1.0f - std::cos(Clamp01(t) * kPi / 2.0f); }
float Easing::OutSine(float t) { return std::sin(Clamp01(t) * kPi / 2.0f); }
float Easing::InOutSine(float t) { return -(std::cos(kPi * Clamp01(t)) - 1.0f) / 2.0f; }

float Easing::InExpo(float t)
{
    t = Clamp01(t);
    // The power is still 2^-10, about 0.001, at t = 0, so the start is set to 0 by hand.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float Easing::OutExpo(float t)
{
    t = Clamp01(t);
    // Likewise the formula stops at about 0.999, and the end is set to exactly 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float Easing::InOutExpo(float t)
{
    t = Clamp01(t);
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // Both halves give 0.5 in the middle; t = 0.25 gives 2^-5 / 2 = 0.015625.
    if (t < 0.5f)
        return std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float Easing::InCirc(float t) { t = Clamp01(t); return 1.0f - std::sqrt(1.0f - t * t); }
float Easing::OutCirc(float t) { t = Clamp01(t) - 1.0f; return std::sqrt(1.0f - t * t); }
float Easing::InOutCirc(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
    const float u = 2.0f * t - 2.0f;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float Easing::InBack(float t)
{
    t = Clamp01(t);
    // Negative until t passes about 0.63, which is the pull back: t = 0.5 gives about -0.088.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float Easing::OutBack(float t)
{
    t = Clamp01(t) - 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float Easing::InOutBack(float t)
{
    // Doubling t gives each half its own 0..1 range; the second half is then shifted to -1..0.
    t = Clamp01(t) * 2.0f;
    constexpr float s = kBackInOutOvershoot;
    if (t < 1.0f)
        return t * t * ((s + 1.0f) * t - s) / 2.0f;
    t -= 2.0f;
    return (t * t * ((s + 1.0f) * t + s) + 2.0f) / 2.0f;
}

float Easing::InElastic(float t)
{
    t = Clamp01(t);
    if (t <= 0.0f || t >= 1.0f)
        return t;
    constexpr float p = kElasticPeriod;
    // A quarter-period shift puts the sine at its peak when t reaches 1, so the curve arrives at
    // 1. At t = 0 a small remainder would be left, hence the early return for both ends.
    constexpr float s = p / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / p));
}

float Easing::OutElastic(float t)
{
    t = Clamp01(t);
    if (t <= 0.0f || t >= 1.0f)
        return t;
    constexpr float p = kElasticPeriod;
    constexpr float s = p / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

float Easing::InOutElastic(float t)
{
    t = Clamp01(t);
    if (t <= 0.0f || t >= 1.0f)
        return t;
    constexpr float p = kElasticInOutPeriod;
    constexpr float s = p / 4.0f;
    // Progress becomes -1..1, with the swing growing before 0 and dying away after it; both
    // branches give 0.5 at the middle.
    t = 2.0f * t - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / p);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

float Easing::OutBounce(float t)
{
    t = Clamp01(t);
    // k is d squared, so the first parabola reaches 1 at t = 1/d. The later ones are centred on
    // their t offset and raised so that they also touch 1 where they meet: at t = 2/d, 0.25 + 0.75
    // = 1.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The clamp must come before the mirroring: a NaN passed straight on would become 0 inside
// OutBounce and give 1 here instead of 0.
float Easing::InBounce(float t) { return 1.0f - OutBounce(1.0f - Clamp01(t)); }

float Easing::InOutBounce(float t)
{
    t = Clamp01(t);
    if (t < 0.5f)
        return InBounce(2.0f * t) / 2.0f;
    return OutBounce(2.0f * t - 1.0f) / 2.0f + 0.5f;
}

float Easing::Evaluate(EaseType ease, float t)
{
    switch (ease) {
    case EaseType::Linear: return Linear(t);
    case EaseType::InQuad: return InQuad(t);
    case EaseType::OutQuad: return OutQuad(t);
    case EaseType::InOutQuad: return InOutQuad(t);
    case EaseType::InCubic: return InCubic(t);
    case EaseType::OutCubic: return OutCubic(t);
    case EaseType::InOutCubic: return InOutCubic(t);
    case EaseType::InQuart: return InQuart(t);
    case EaseType::OutQuart: return OutQuart(t);
    case EaseType::InOutQuart: return InOutQuart(t);
    case EaseType::InQuint: return InQuint(t);
    case EaseType::OutQuint: return OutQuint(t);
    case EaseType::InOutQuint: return InOutQuint(t);
    case EaseType::InSine: return InSine(t);
    case EaseType::OutSine: return OutSine(t);
    case EaseType::InOutSine: return InOutSine(t);
    case EaseType::InExpo: return InExpo(t);
    case EaseType::OutExpo: return OutExpo(t);
    case EaseType::InOutExpo: return InOutExpo(t);
    case EaseType::InCirc: return InCirc(t);
    case EaseType::OutCirc: return OutCirc(t);
    case EaseType::InOutCirc: return InOutCirc(t);
    case EaseType::InBack: return InBack(t);
    case EaseType::OutBack: return OutBack(t);
    case EaseType::InOutBack: return InOutBack(t);
    case EaseType::InElastic: return InElastic(t);
    case EaseType::OutElastic: return OutElastic(t);
    case EaseType::InOutElastic: return InOutElastic(t);
    case EaseType::InBounce: return InBounce(t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce: return InOutBounce(t);
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return Linear(t);
}
