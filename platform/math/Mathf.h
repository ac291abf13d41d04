/*
 * Gathers the scalar maths that the vector, quaternion, matrix and colour types build on, as
 * static functions without state. The trigonometric wrappers work in radians while the angle
 * helpers work in degrees, so Deg2Rad and Rad2Deg are needed wherever the two meet. Functions that
 * are only declared here are defined in Mathf.cpp.
 */
#pragma once
// Scalar helpers with the engine's conventions: angles in degrees, rounding half to even.

#include <cmath>
#include <limits>

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, not the gap between 1 and its neighbour, so a test for being
    // below Epsilon holds only for zero and negative values.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    // If a is NaN the comparison fails and b is returned, so the order of the arguments matters
    // then.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // The lower bound is tested first. A NaN passes through, as both comparisons fail.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // Rounds half to even (2.5 -> 2, 3.5 -> 4), as the engine's rounding does.
    static float Round(float v);
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    // Floors before the cast, which alone would truncate towards zero: -1.5 gives -2, not -1. The
    // result must fit in an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Can run past the ends: from 10 to 20 with t = 1.5 this gives 25, where Lerp stops at 20.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // Shortest signed difference between two angles, in -180..180 degrees.
    static float DeltaAngle(float current, float target);

    // Critically damped spring towards target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);

    static bool Approximately(float a, float b);
};
