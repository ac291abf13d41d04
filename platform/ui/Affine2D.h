#pragma once
// A 2D affine map (rotation, scale, translation) between UI spaces, in canvas units:
//   x' = a x + c y + tx,  y' = b x + d y + ty

#include "platform/math/Vector2.h"

#include <optional>

struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    // Scale, then rotate by `degrees` counter-clockwise, then move to `translation`.
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    // Empty when the map flattens the plane (a zero scale).
    std::optional<Affine2D> Inverse() const;

    // (this * o)(p) = this(o(p))
    Affine2D operator*(const Affine2D& o) const;
};
