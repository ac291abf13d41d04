/*
 * Checks how a camera converts between pixels and world positions, and which camera counts as the
 * main one. The conversions assume a view of 1280 by 720 pixels with (0, 0) at the lower left, so
 * (640, 360) is the centre. The harness supplies the engine in which the test cameras are created.
 */
#include "platform/render/Camera.h"

#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public testing::Test {
protected:
    // Each call makes a new object, and the returned camera belongs to it.
    Camera& MakeCamera(const char* name, Vector3 position, Vector3 eulerDegrees)
    {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(eulerDegrees);
        return *go->AddComponent<Camera>();
    }

    EngineHarness harness;
};

struct ScreenCase {
    Vector2 pixel;
    float distance;  // metres along the ray
};

class CameraRoundTrip : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, PointOnTheRayThroughAPixelProjectsBackOntoIt)
{
    // The position is off the origin and all three angles are nonzero, so a swapped axis or a
    // wrong sign can't cancel out.
    Camera& camera = MakeCamera("Cam", {3, 4, -12}, {15, -30, 5});
    camera.fieldOfView = 55.0f;
    const ScreenCase& c = GetParam();
    const Ray ray = camera.ScreenPointToRay(c.pixel);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    const Vector3 screen = camera.WorldToScreenPoint(ray.GetPoint(c.distance));
    EXPECT_NEAR(screen.x, c.pixel.x, 0.05f);
    EXPECT_NEAR(screen.y, c.pixel.y, 0.05f);
    EXPECT_GT(screen.z, 0.0f);
    // The depth in screen.z is what makes the way back possible, since a pixel alone only fixes a
    // ray.
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(Vector3::Distance(back, ray.GetPoint(c.distance)), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Pixels, CameraRoundTrip,
                         testing::Values(ScreenCase{{640, 360}, 10}, ScreenCase{{0, 0}, 5}, ScreenCase{{1280, 720}, 50},
                                         ScreenCase{{100, 600}, 300}, ScreenCase{{1200, 30}, 1}));

TEST_F(CameraTest, CentreRayLooksAlongForwardFromTheNearPlane)
{
    Camera& camera = MakeCamera("Cam", {0, 2, 0}, {0, 90, 0});
    const Ray ray = camera.ScreenPointToRay({640, 360});
    // A yaw of 90 degrees turns forward from +Z to +X.
    EXPECT_EQ(ray.direction, Vector3::right());
    EXPECT_NEAR(Vector3::Distance(ray.origin, {0, 2, 0}), camera.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsCountFromTheLowerLeftAndDepthFromTheCamera)
{
    Camera& camera = MakeCamera("Cam", Vector3::zero(), Vector3::zero());
    const Vector3 upRight = camera.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 640.0f);
    EXPECT_GT(upRight.y, 360.0f);
    EXPECT_NEAR(upRight.z, 10.0f, 1e-4f);
    // A negative depth marks a point behind the camera.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // The top edge of the view is half the vertical field of view above the axis.
    const float top = Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) * 10.0f;
    // At a depth of 10 with a 60 degree field of view, for example, the edge is 10 × tan 30° ≈
    // 5.77 above the axis, and it has to land on row 720.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, 720.0f, 0.05f);
}

TEST_F(CameraTest, MainPrefersTheEnabledCameraTaggedMainCamera)
{
    Camera& first = MakeCamera("First", Vector3::zero(), Vector3::zero());
    Camera& tagged = MakeCamera("Tagged", Vector3::zero(), Vector3::zero());
    // With no tagged camera, an enabled untagged one is still returned.
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // Deactivating the object rules out its camera just as disabling the component does. With the
    // tagged one already disabled, none is left.
    first.gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
