#pragma once
// The cameras of a replay in a window, on the scene's main camera: the race's own chase camera,
// a free orbit around the player's bike (A and D or a drag of the mouse turn it, a drag up or down
// raises or lowers it, W and S bring it closer or farther; it turns slowly by itself), and a TV-style trackside camera that stands beside the track, follows
// the bike with its lens zoomed to keep it the same size, and cuts to the next post ahead when
// the bike has passed. They move on the wall clock, so they still move while the replay is paused.

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

#include <vector>

class Transform;

class ReplayCamera : public Component {
public:
    enum class Mode { Chase, Orbit, Trackside };

    // tuning
    float orbitTurnRate = 0.25f;        // rad/s it turns by itself
    float orbitKeyTurnRate = 1.5f;      // rad/s with A or D held
    float orbitMouseTurn = 0.01f;       // rad per pixel the mouse is dragged sideways
    float orbitMouseLift = 0.03f;       // m per pixel the mouse is dragged up or down (down raises)
    float orbitDistance = 7.0f;         // m
    float orbitHeight = 2.5f;           // m above the bike
    float postSpacing = 70.0f;          // m along the track between trackside posts
    float postSide = 13.0f;             // m beside the centre line
    float postHeight = 4.0f;            // m above the centre line
    float framedHeight = 5.0f;          // m of the scene the trackside lens keeps in view at the bike
    float cutDistance = 45.0f;          // m past its post after which the trackside camera cuts

    Mode mode() const { return m_mode; }
    void SetMode(Mode mode);
    void NextMode();
    static const char* Name(Mode mode);
    float orbitYaw() const { return m_orbitYaw; }  // rad around the bike

    // engine hooks
    bool lateUpdatesWhileHeld() const override { return true; }
    void Start() override;
    void LateUpdate() override;

private:
    void PlacePosts();
    void Orbit(Vector3 bike, float seconds);
    void Trackside(Vector3 bike);

    Mode m_mode = Mode::Chase;
    Transform* m_bike = nullptr;
    std::vector<Vector3> m_posts;  // in driving order
    std::vector<Vector3> m_postTrack;  // the centre-line point each post looks across
    int m_post = -1;
    float m_orbitYaw = 0.0f;
    bool m_dragging = false;      // the mouse button was down last frame
    Vector3 m_lastPointer;        // the mouse position last frame, pixels
    float m_chaseFieldOfView = 60.0f;
    RealClock m_wall;
    double m_lastWall = -1.0;
};
