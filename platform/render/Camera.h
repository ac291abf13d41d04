#pragma once
// The point of view the scene is drawn from: the camera looks along its transform's forward (+Z)
// with Y up. Gameplay drives its transform and field of view; the renderer draws from
// Camera::main(). Screen points are in pixels from the bottom left of the window (Screen).

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }
    // Listed by the world while live, for the renderer.
    const std::type_info* registryKind() const override { return &typeid(Camera); }

    enum class ClearFlags {
        Skybox,      // the sky gradient of the scene's RenderSettings
        SolidColor,  // backgroundColor
    };

    // scene data
    float fieldOfView = 60.0f;     // vertical, in degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera,
    // else null.
    static Camera* main();

    // the screen, as the input back end reports it (1280 x 720 without one)
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World space to the camera's view space (looking along +Z), and view space to clip space
    // for the given width / height ratio.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspectRatio) const;
    Matrix4x4 projectionMatrix() const { return ProjectionMatrix(aspect()); }

    // A ray from the near plane through the screen point, in world space.
    Ray ScreenPointToRay(Vector2 pixels) const;
    // x, y: the screen point in pixels; z: the distance in front of the camera in metres
    // (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at screen point (x, y) and z metres in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
};
