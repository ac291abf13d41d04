#pragma once
// The target of a scale or move tween, axis by axis: an axis left out keeps the value it has when
// the tween starts. A Vector3 gives all three axes, a Vector2 gives x and y and keeps z.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <optional>

struct TweenAxes {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;

    TweenAxes() = default;
    TweenAxes(Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit on purpose, every axis
    TweenAxes(Vector2 v) : x(v.x), y(v.y) {}          // NOLINT: implicit on purpose, z is kept

    static TweenAxes X(float value) { TweenAxes a; a.x = value; return a; }
    static TweenAxes Y(float value) { TweenAxes a; a.y = value; return a; }
    static TweenAxes Z(float value) { TweenAxes a; a.z = value; return a; }

    // `current` with the given axes replaced.
    Vector3 ApplyTo(Vector3 current) const { return {x.value_or(current.x), y.value_or(current.y), z.value_or(current.z)}; }
    Vector2 ApplyTo(Vector2 current) const { return {x.value_or(current.x), y.value_or(current.y)}; }
};
