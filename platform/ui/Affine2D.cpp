/*
 * Builds, inverts and chains 2D maps, each held as two columns, (a, b) and (c, d), and an offset.
 */
#include "platform/ui/Affine2D.h"

#include "platform/math/Mathf.h"

Affine2D Affine2D::TRS(Vector2 translation, float degrees, Vector2 scale)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const float cs = Mathf::Cos(radians);
    const float sn = Mathf::Sin(radians);
    // For 90 degrees and scale (2, 1) the columns are (0, 2) and (-1, 0), so (1, 0) lands on (0,
    // 2) before the move.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

std::optional<Affine2D> Affine2D::Inverse() const
{
    const float det = determinant();
    // Below this the element is too flat to hit or to draw.
    constexpr float kMinDeterminant = 1e-12f;
    if (Mathf::Abs(det) < kMinDeterminant)
        return std::nullopt;
    const float inv = 1.0f / det;
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Negates the old offset and puts it through the inverted columns, which must therefore be
    // filled in first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::operator*(const Affine2D& o) const
{
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}
