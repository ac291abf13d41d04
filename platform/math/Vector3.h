/*
 * Provides the vector that the quaternion, matrix and ray code works with: plain value arithmetic
 * plus static helpers for moving, projecting, measuring angles and smoothing. Arguments are taken
 * by value, so the helpers leave them alone, except that SmoothDamp updates the velocity it is
 * given. Helpers that divide by a length deal with the zero case first.
 */
#pragma once
// A 3D vector in the engine's frame: Y up, Z forward, X right (left-handed), units in metres.

#include "platform/math/Mathf.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Any index other than 0 or 1 selects z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // Enough for comparing lengths, and it saves the square root.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // The unit vector in this direction, or zero for a vector shorter than 1e-5.
    Vector3 normalized() const
    {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Approximate equality, as the engine compares vectors: within 1e-5 of each other.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) is forward and Cross(up, forward) is right; swapping the arguments flips
    // the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Leaves t as it is, so values outside 0..1 continue the line beyond a or b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Unsigned angle between two directions, in degrees (0..180).
    static float Angle(Vector3 from, Vector3 to);
    // Angle from `from` to `to` around `axis`, in degrees (-180..180), clockwise positive seen along the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // The distance test returns the target exactly instead of overshooting. The zero test matters
    // for a negative step, which moves away from the target and has no direction once the two
    // coincide.
    if (dist <= maxDistanceDelta || dist == 0.0f)
        return target;
    return current + d / dist * maxDistanceDelta;
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    const float sq = v.sqrMagnitude();
    // Comparing squares leaves the root to vectors that are too long: (3, 4, 0) limited to 2.5 has
    // 25 > 6.25 and becomes (1.5, 2, 0).
    if (sq > maxLength * maxLength)
        return v / Mathf::Sqrt(sq) * maxLength;
    return v;
}

inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon)
        return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    // What remains after removing the part along the normal; with a zero normal, Project gives
    // zero and v comes back unchanged.
    return v - Project(v, planeNormal);
}

inline float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero vector has no direction, so the angle reads 0 instead of NaN.
    if (denom < 1e-15f)
        return 0.0f;
    // Rounding can put the cosine of parallel vectors just past 1, where acos gives NaN.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float angle = Angle(from, to);
    // The axis decides only the sign; the angle is not measured in its plane. From forward to
    // right around up, the cross product is up and the result is 90; the other way it is -90. A
    // zero dot product keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float deltaTime)
{
    // Each axis runs its own spring on its own velocity component, with the speed limit left at
    // its infinite default. The caller has to keep currentVelocity from one call to the next.
    return {Mathf::SmoothDamp(current.x, target.x, currentVelocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, currentVelocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, currentVelocity.z, smoothTime, deltaTime)};
}
