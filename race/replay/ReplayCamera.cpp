/*
 * Drives the main camera during a replay in one of three modes. Start finds the bike, remembers
 * the chase lens and lays out the trackside posts from the waypoints, so these must exist by then.
 * LateUpdate measures real time and hands the bike's position to Orbit or Trackside; in chase mode
 * it leaves the camera alone. Orbit keeps its angle, height and distance between frames, while
 * Trackside keeps the index of the current post, which SetMode clears.
 */
#include "race/replay/ReplayCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "race/progress/WaypointsManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLookHeight = 0.8f;  // m above the bike's origin the cameras look at
constexpr float kMinOrbit = 3.0f;
constexpr float kMaxOrbit = 40.0f;
constexpr float kMinOrbitHeight = 0.5f;   // m above the bike
constexpr float kMaxOrbitHeight = 20.0f;  // m above the bike
constexpr float kZoomRate = 1.5f;    // share of the distance per second with W or S held
constexpr float kMinLens = 8.0f;     // degrees
constexpr float kMaxLens = 60.0f;

} // namespace

const char* ReplayCamera::Name(Mode mode)
{
    switch (mode) {
    case Mode::Chase:
        return "CHASE CAMERA";
    case Mode::Orbit:
        return "ORBIT CAMERA";
    case Mode::Trackside:
        return "TRACKSIDE CAMERA";
    }
    return "";
}

void ReplayCamera::Start()
{
    if (GameObject* you = GameObject::Find("YOU"))
        m_bike = you->transform();
    if (const Camera* camera = GetComponent<Camera>())
        m_chaseFieldOfView = camera->fieldOfView;
    // Posts are laid out once, so waypoints switched on or off later do not move them.
    PlacePosts();
}

void ReplayCamera::PlacePosts()
{
    const WaypointsManager* manager = WaypointsManager::instance;
    if (!manager || manager->waypoints.size() < 2)
        return;
    const std::vector<Transform*>& w = manager->waypoints;
    float along = postSpacing;  // the first post a little way up the road from the start
    bool left = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const Vector3 a = w[i - 1]->position();
        const Vector3 b = w[i]->position();
        along += Vector3::Distance(a, b);
        if (along < postSpacing)
            continue;
        // The surplus is dropped, so posts stand at least postSpacing apart: with waypoints every
        // 30 m and a spacing of 70 m they come every 90 m.
        along = 0.0f;
        Vector3 dir = b - a;
        dir.y = 0.0f;
        dir = dir.normalized();
        // This is the level direction turned a quarter: driving along +z puts the first post 13 m
        // towards +x, and the next one on the other side.
        const Vector3 side = Vector3{dir.z, 0.0f, -dir.x} * (left ? -postSide : postSide);
        m_posts.push_back(b + side + Vector3{0.0f, postHeight, 0.0f});
        m_postTrack.push_back(b);
        left = !left;
    }
}

void ReplayCamera::SetMode(Mode mode)
{
    m_mode = mode;
    // Forgetting the post makes Trackside choose one near the bike when it is entered again.
    m_post = -1;
    if (Camera* camera = GetComponent<Camera>(); camera && mode == Mode::Chase)
        camera->fieldOfView = m_chaseFieldOfView;
}

void ReplayCamera::NextMode()
{
    SetMode(m_mode == Mode::Chase ? Mode::Orbit : m_mode == Mode::Orbit ? Mode::Trackside : Mode::Chase);
}

void ReplayCamera::LateUpdate()
{
    const double now = m_wall.NowSeconds();
    // The first frame counts as 0 s and a stall as at most 0.1 s, so the orbit does not leap. The
    // time is taken in chase mode too, which keeps the first orbit frame short.
    const auto seconds = static_cast<float>(m_lastWall < 0.0 ? 0.0 : std::min(now - m_lastWall, 0.1));
    m_lastWall = now;
    if (!m_bike || m_mode == Mode::Chase)
        return;
    const Vector3 bike = m_bike->position();
    if (m_mode == Mode::Orbit)
        Orbit(bike, seconds);
    else
        Trackside(bike);
}

void ReplayCamera::Orbit(Vector3 bike, float seconds)
{
    // Dragging with the mouse (or a finger) turns the orbit and raises or lowers it, in place of
    // its own slow turn.
    const bool dragging = Input::GetMouseButton(0);
    const Vector3 pointer = Input::mousePosition();
    // The button must have been down in the last frame too, so the press itself moves nothing.
    // With the default tuning, 100 pixels to the right add 1 rad, and a fall of 50 in y raises the
    // camera 1.5 m.
    if (dragging && m_dragging) {
        m_orbitYaw += (pointer.x - m_lastPointer.x) * orbitMouseTurn;
        orbitHeight = Mathf::Clamp(orbitHeight - (pointer.y - m_lastPointer.y) * orbitMouseLift, kMinOrbitHeight, kMaxOrbitHeight);
    }
    m_dragging = dragging;
    m_lastPointer = pointer;
    float turn = dragging ? 0.0f : orbitTurnRate;
    // A held key replaces both the slow turn and the stop while dragging; with both keys held, D
    // wins.
    if (Input::GetKey(KeyCode::A))
        turn = -orbitKeyTurnRate;
    if (Input::GetKey(KeyCode::D))
        turn = orbitKeyTurnRate;
    m_orbitYaw += turn * seconds;
    // A frame of 0.1 s takes 7 m to 5.95 m. The cap on the frame time keeps this factor above
    // zero.
    if (Input::GetKey(KeyCode::W))
        orbitDistance = Mathf::Max(orbitDistance * (1.0f - kZoomRate * seconds), kMinOrbit);
    if (Input::GetKey(KeyCode::S))
        orbitDistance = Mathf::Min(orbitDistance * (1.0f + kZoomRate * seconds), kMaxOrbit);
    // The distance is measured level with the ground and the height is added to it, so yaw 0
    // stands on the +z side of the bike.
    const Vector3 offset{std::sin(m_orbitYaw) * orbitDistance, orbitHeight, std::cos(m_orbitYaw) * orbitDistance};
    transform()->SetPosition(bike + offset);
    transform()->LookAt(bike + Vector3{0.0f, kLookHeight, 0.0f});
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = m_chaseFieldOfView;
}

void ReplayCamera::Trackside(Vector3 bike)
{
    if (m_posts.empty())
        return;
    Vector3 forward = m_bike->forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    // Once the bike has left the post behind, cut to the post nearest a point up the road.
    const bool passed = m_post >= 0 &&
                        Vector3::Dot(m_postTrack[static_cast<std::size_t>(m_post)] - bike, forward) < 0.0f &&
                        Vector3::Distance(m_postTrack[static_cast<std::size_t>(m_post)], bike) > cutDistance;
    // A bike 30 m past its post keeps the shot; at 50 m the default cutDistance of 45 m is
    // exceeded and the camera cuts.
    if (m_post < 0 || passed) {
        const Vector3 upTheRoad = bike + forward * cutDistance;
        std::size_t best = 0;
        // On a tie the post earlier in driving order stays chosen.
        for (std::size_t i = 1; i < m_posts.size(); ++i)
            if (Vector3::Distance(m_postTrack[i], upTheRoad) < Vector3::Distance(m_postTrack[best], upTheRoad))
                best = i;
        m_post = static_cast<int>(best);
    }
    const Vector3 post = m_posts[static_cast<std::size_t>(m_post)];
    transform()->SetPosition(post);
    const Vector3 target = bike + Vector3{0.0f, kLookHeight, 0.0f};
    transform()->LookAt(target);
    if (Camera* camera = GetComponent<Camera>()) {
        // The angle spans framedHeight at the bike: 5 m seen from 20 m needs about 14 degrees,
        // while 50 m would need under 6 and is held at kMinLens. The floor of 1 m keeps the
        // division away from zero.
        const float distance = Mathf::Max(Vector3::Distance(post, target), 1.0f);
        camera->fieldOfView =
            Mathf::Clamp(2.0f * std::atan(0.5f * framedHeight / distance) * Mathf::Rad2Deg, kMinLens, kMaxLens);
    }
}
