/*
 * Holds a colour as four floats, with named constants, blending and tinting. Nothing here clamps a
 * channel, so scaling or out-of-range bytes can leave 0..1; Lerp clamps only its weight.
 */
#pragma once
// A linear RGBA colour, each channel 0..1.

#include "platform/math/Mathf.h"

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // A colour from 0..255 channels, as artists write them.
    static constexpr Color FromBytes(int r8, int g8, int b8, int a8 = 255)
    {
        // Dividing by 255.0f keeps the division in floating point: 128 becomes about 0.502, where
        // integer division would give 0.
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }

    static Color Lerp(Color x, Color y, float t)
    {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Alpha is scaled too, so halving an opaque colour also brings its alpha to 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Exact comparison, channel by channel, without a tolerance.
    bool operator==(const Color&) const = default;
};
