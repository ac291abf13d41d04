/*
 * Picks the main camera and converts points between window pixels and world space. World points go
 * through the view matrix, then the projection, then from the -1 to 1 range to pixels; the
 * screen-to-world methods run that path backwards with inverted matrices. Nothing is cached, so
 * each call sees the current transform, lens fields and screen size.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"

namespace {

Vector2 ToNdc(Vector2 pixels, int width, int height)
{
    // On a 1280 pixel wide screen, x = 960 gives 2 * 960 / 1280 - 1 = 0.5, and x = 0 gives -1.
    return {2.0f * pixels.x / static_cast<float>(width) - 1.0f, 2.0f * pixels.y / static_cast<float>(height) - 1.0f};
}

} // namespace

Camera* Camera::main()
{
    if (!Engine::HasCurrent())
        return nullptr;
    const auto cameras = Engine::Current().world().Registered<Camera>();
    for (Camera* camera : cameras)
        if (camera->CompareTag("MainCamera"))
            return camera;
    for (Camera* camera : cameras)
        return camera;
    return nullptr;
}

int Camera::pixelWidth() const
{
    // At least one pixel, so aspect() and the pixel conversions never divide by zero.
    return Screen::width() > 0 ? Screen::width() : 1;
}

int Camera::pixelHeight() const
{
    return Screen::height() > 0 ? Screen::height() : 1;
}

float Camera::aspect() const
{
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform* t = transform();
    // Built with unit scale, so a scaled camera object does not stretch the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::ProjectionMatrix(float aspectRatio) const
{
    // The near plane stays above zero and the far plane beyond it, since a perspective matrix
    // divides by their difference.
    const float nearPlane = Mathf::Max(nearClipPlane, 1e-4f);
    const float farPlane = Mathf::Max(farClipPlane, nearPlane + 1e-3f);
    const float fov = Mathf::Clamp(fieldOfView, 1e-2f, 179.0f);
    return Matrix4x4::Perspective(fov, aspectRatio > 0.0f ? aspectRatio : 1.0f, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const
{
    const Matrix4x4 clipToWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const Vector2 ndc = ToNdc(pixels, pixelWidth(), pixelHeight());
    // Depth -1 is the near plane and 1 the far plane, as in OpenGL clip space.
    const Vector3 nearPoint = clipToWorld.MultiplyPoint({ndc.x, ndc.y, -1.0f});
    const Vector3 farPoint = clipToWorld.MultiplyPoint({ndc.x, ndc.y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const
{
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 viewPoint = view.MultiplyPoint3x4(worldPoint);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(viewPoint);
    // z is taken from view space, because the projected depth is not linear in metres.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), viewPoint.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const
{
    const Vector2 ndc = ToNdc({screenPoint.x, screenPoint.y}, pixelWidth(), pixelHeight());
    // Scale the view-space direction through the point so that its depth is screenPoint.z.
    const Matrix4x4 clipToView = projectionMatrix().inverse();
    const Vector3 onFar = clipToView.MultiplyPoint({ndc.x, ndc.y, 1.0f});
    // With the far point at depth 1000 and a wanted depth of 10, the point is scaled by 0.01
    // towards the camera, which keeps it on the same pixel.
    const Vector3 viewPoint = onFar.z != 0.0f ? onFar * (screenPoint.z / onFar.z) : Vector3::zero();
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).MultiplyPoint3x4(viewPoint);
}
