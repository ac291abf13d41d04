/*
 * Checks the math types with hand-worked numbers and round trips, with no engine running. The
 * quaternion tests pin down one convention that the rest must agree with: left-handed axes, Euler
 * angles in degrees applied Z, then X, then Y, and read back between 0 and 360. Scalar, vector and
 * matrix tests mostly cover the edges, such as clamping, wrapping, overshoot and input too short
 * to give a direction. Vectors that come out of arithmetic are compared through ExpectVectorNear.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace {

// Compares axis by axis, so the tolerance bounds the error of one component, not the length of the
// difference.
void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360)
{
    struct Case {
        Vector3 in;
        Vector3 readBack;
    };
    // Angles wrap by whole turns: -10 + 360 = 350 and 370 - 360 = 10.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, -5}, {0, 0, 355}},
        {{10, 370, 0}, {10, 10, 0}},
    };
    for (const Case& c : cases)
        ExpectVectorNear(Quaternion::Euler(c.in).eulerAngles(), c.readBack, 1e-3f);
}

TEST(Quaternion, EulerRoundTripGivesTheSameRotation)
{
    // Pitch stops at 80 degrees either way, because at 90 yaw and roll turn about the same axis
    // and the angles are no longer unique.
    for (float x = -80; x <= 80; x += 20)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -170; z <= 170; z += 34) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // Compares rotations rather than angles, since a yaw of -180 and one of 180 are
                // the same turn.
                EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << x << " " << y << " " << z;
            }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    // The rightmost factor acts on a vector first, so the product reads Z, X, Y from right to
    // left.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                                Quaternion::AngleAxis(30, Vector3::forward());
    EXPECT_TRUE(Quaternion::Euler(20, 40, 30) == composed);
}

TEST(Quaternion, AxesFollowTheLeftHandedConvention)
{
    ExpectVectorNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectVectorNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectVectorNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKept)
{
    // Halfway between +Z and +X, hence the 45 degrees below. The direction is level, so up can
    // stay exactly up.
    const Vector3 dir = Vector3(1, 0, 1).normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    ExpectVectorNear(q * Vector3::forward(), dir);
    ExpectVectorNear(q * Vector3::up(), Vector3::up());
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndAngle)
{
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b) << "t is clamped";
    EXPECT_NEAR(Quaternion::RotateTowards(a, b, 10.0f).eulerAngles().y, 10.0f, 1e-3f);
}

TEST(Mathf, ScalarHelpers)
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // The shorter way round, with its sign: 10 - 350 = -340, and a full turn more is 20. Exactly
    // half a turn comes out as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(Vector3, MoveTowardsLerpAndAngles)
{
    ExpectVectorNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectVectorNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0});
    ExpectVectorNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1), {0, 0, 0});
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    // A vector this short gives exactly zero instead of a direction made of rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
}

TEST(Matrix4x4, TrsAndInverseRoundTrip)
{
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Vector3 p{0.5f, -1.0f, 4.0f};
    ExpectVectorNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // Scale and rotation leave the origin in place, so what remains is the translation.
    ExpectVectorNear(m.MultiplyPoint3x4(Vector3::zero()), {1, 2, 3});
}

} // namespace
