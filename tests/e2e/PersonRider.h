#pragma once
// A test rider that rides as a person does: it sees the game only as it was a quarter of a second
// ago (and guesses ahead by that much), holds the on-screen GAS button, brakes only with the
// BRAKE button, and steers either with the arrow keys (each press held at least 0.1 s, at most
// four presses a second, longer for a sharper turn, held through a long bend) or by tilting the
// phone (an analog tilt through the accelerometer's TiltFilter). It aims at a point ahead on the centre
// line and plans its speed for the corners it sees ahead, with a person's caution.

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TiltFilter.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "race/bike/pro_bike5.h"
#include "race/control/BikeControls_v.h"
#include "race/control/keyboardControls.h"
#include "race/progress/BikeLapProgress.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

class PersonRider : public Component {
public:
    enum class Steering { ArrowKeys, PhoneTilt };

    static constexpr float kReactionSeconds = 0.25f;
    static constexpr float kMinPressSeconds = 0.1f;
    static constexpr float kMinPressInterval = 0.25f;  // four presses a second at most
    static constexpr float kCornerAcceleration = 4.5f; // m/s² of sideways grip it dares
    static constexpr float kBrakeDeceleration = 4.0f;  // m/s² it plans braking with
    static constexpr float kMaxPhoneTilt = 0.5f;       // g

    // scene data
    Steering steering = Steering::ArrowKeys;
    pro_bike5* bike = nullptr;
    Rigidbody* body = nullptr;
    BikeLapProgress* progress = nullptr;
    BikeControls_v* buttons = nullptr;
    float roadWidth = 12.0f;              // metres
    std::vector<Rigidbody*> others;       // the other racers, to ride round

    // what it did
    int keyPresses = 0;
    int brakePresses = 0;

    std::vector<std::string> contacts;
    void OnCollisionEnter(Collider& other) override
    {
        Rigidbody* them = other.attachedRigidbody();
        if (!them || them == body)
            return;
        const Vector3 f = body->rotation() * Vector3::forward();
        const Vector3 r = body->rotation() * Vector3::right();
        const Vector3 d = them->position() - body->position();
        char line[200];
        std::snprintf(line, sizeof line, "t=%.2f contact %s ahead %.2f side %.2f their speed %.1f mine %.1f",
                      static_cast<double>(Time::time()), other.gameObject()->name.c_str(), static_cast<double>(Vector3::Dot(d, f)),
                      static_cast<double>(Vector3::Dot(d, r)), static_cast<double>(Vector3::Dot(them->velocity(), f)),
                      static_cast<double>(Vector3::Dot(body->velocity(), f)));
        contacts.push_back(line);
    }

    void Update() override
    {
        if (!bike || !body || !progress || !buttons || progress->points.size() < 3)
            return;
        const float now = Time::time();
        const float dt = Time::deltaTime();
        Remember(now);
        const Seen* seen = Delayed(now);
        if (!seen)
            return;
        // Where it will be now, guessed from what it saw a reaction time ago.
        const Vector3 position = seen->position + seen->velocity * kReactionSeconds;
        const float heading = seen->heading + seen->yawRate * kReactionSeconds;
        const float speed = seen->speed;

        const float traffic = Traffic(position, heading, seen->segment, dt);
        const float wanted = WantedTilt(position, heading, speed, seen->segment);
        if (steering == Steering::ArrowKeys)
            SteerByKeys(WantedTurnShare(position, heading, speed, seen->segment), now);
        else
            SetTilt(m_phone.Step(Mathf::Clamp(wanted, -kMaxPhoneTilt, kMaxPhoneTilt), dt));
        Pedals(speed, Mathf::Min(traffic, TargetSpeed(position, speed, seen->segment)), now);
    }

private:
    struct Seen {
        float time;
        Vector3 position;
        Vector3 velocity;
        float heading;  // degrees
        float yawRate;  // degrees per second
        float speed;    // m/s
        int segment;
    };

    void Remember(float now)
    {
        const Vector3 f = body->rotation() * Vector3::forward();
        const float heading = Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
        float yawRate = 0.0f;
        if (!m_seen.empty() && now > m_seen.back().time)
            yawRate = Mathf::DeltaAngle(m_seen.back().heading, heading) / (now - m_seen.back().time);
        m_seen.push_back({now, body->position(), body->velocity(), heading, yawRate,
                          Vector3::Dot(body->velocity(), f), progress->segment()});
        while (m_seen.size() > 2 && m_seen[1].time <= now - kReactionSeconds)
            m_seen.pop_front();
    }

    const Seen* Delayed(float now) const
    {
        return !m_seen.empty() && m_seen.front().time <= now - kReactionSeconds + 1e-4f ? &m_seen.front() : nullptr;
    }

    // Waypoint i of the loop: the laps' points, on round the track again past the finish (a
    // person rides on past the line).
    Vector3 Point(int i) const
    {
        const int total = static_cast<int>(progress->points.size()) - 1;
        return progress->points[static_cast<std::size_t>(i % total)];
    }

    // A point on the centre line `ahead` metres beyond the projection of `position`.
    Vector3 Ahead(Vector3 position, int segment, float ahead) const
    {
        // The nearest of a few segments around the one it saw.
        int best = Mathf::Max(segment, 0);
        float bestDistance = 1e9f;
        float bestAlong = 0.0f;
        for (int s = Mathf::Max(segment - 1, 0); s <= segment + 3; ++s) {
            const Vector3 a = Point(s);
            const Vector3 d = Point(s + 1) - a;
            const float t = Mathf::Clamp01(Vector3::Dot(position - a, d) / Mathf::Max(d.sqrMagnitude(), 1e-4f));
            const float distance = Vector3::Distance(a + d * t, position);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = s;
                bestAlong = t * d.magnitude();
            }
        }
        float left = ahead + bestAlong;
        for (int s = best;; ++s) {
            const Vector3 a = Point(s);
            const Vector3 b = Point(s + 1);
            const float length = Mathf::Max(Vector3::Distance(a, b), 1e-4f);
            if (left <= length)
                return a + (b - a) * (left / length);
            left -= length;
        }
    }

    // Moves its line aside for riders just ahead and returns the speed it may ride behind them.
    float Traffic(Vector3 position, float headingDeg, int segment, float dt)
    {
        const float h = headingDeg * Mathf::Deg2Rad;
        const Vector3 forward{Mathf::Sin(h), 0.0f, Mathf::Cos(h)};
        const Vector3 right{forward.z, 0.0f, -forward.x};
        const Vector3 onLine = Ahead(position, segment, 0.0f);
        const float ownSide = Vector3::Dot(position - onLine, right);
        const float room = Mathf::Max(0.5f * roadWidth - 3.0f, 0.0f);
        float wanted = 0.0f;
        float cap = 60.0f;
        float closest = 35.0f;
        for (Rigidbody* other : others) {
            if (!other || !other->isActiveAndEnabled())
                continue;
            const Vector3 relative = other->position() - position;
            const float ahead = Vector3::Dot(relative, forward);
            const float side = ownSide + Vector3::Dot(relative, right);
            if (ahead < -4.0f || ahead > closest || Mathf::Abs(side - m_offset) > 6.0f)
                continue;
            // Alongside and close: it lets the other one go.
            if (ahead < 3.0f && Mathf::Abs(side - ownSide) < 2.5f)
                cap = Mathf::Min(cap, Mathf::Max(Vector3::Dot(other->velocity(), forward) - 2.0f, 0.0f));
            if (ahead < 0.0f)
                continue;
            closest = ahead;
            const float leftLine = side - 3.5f;
            const float rightLine = side + 3.5f;
            wanted = (leftLine >= -room && (rightLine > room || Mathf::Abs(leftLine) <= Mathf::Abs(rightLine)))
                         ? leftLine
                         : Mathf::Clamp(rightLine, -room, room);
            if (ahead < 20.0f && Mathf::Abs(side - m_offset) < 2.5f)
                cap = Mathf::Min(cap, Mathf::Max(Vector3::Dot(other->velocity(), forward) - 0.5f, 0.0f));
        }
        m_offset = Mathf::MoveTowards(m_offset, Mathf::Clamp(wanted, -room, room), 2.5f * dt);
        return cap;
    }

    // The curvature (1/m, signed) of the arc from the bike to its aim point, a speed-dependent
    // distance down the road, its own lane offset across.
    float AimCurvature(Vector3 position, float headingDeg, float speed, int segment) const
    {
        Vector3 target = Ahead(position, segment, 6.0f + 0.55f * Mathf::Max(speed, 0.0f));
        const Vector3 along = Ahead(position, segment, 7.0f + 0.55f * Mathf::Max(speed, 0.0f)) - target;
        target = target + Vector3{along.z, 0.0f, -along.x}.normalized() * m_offset;
        const float h = headingDeg * Mathf::Deg2Rad;
        const Vector3 forward{Mathf::Sin(h), 0.0f, Mathf::Cos(h)};
        const Vector3 right{forward.z, 0.0f, -forward.x};
        Vector3 to = target - position;
        to.y = 0.0f;
        return 2.0f * Vector3::Dot(to, right) / Mathf::Max(to.sqrMagnitude(), 1.0f);
    }

    float WantedTilt(Vector3 position, float headingDeg, float speed, int segment) const
    {
        const float curvature = AimCurvature(position, headingDeg, speed, segment);
        const float steerDegrees = Mathf::Atan2(curvature * 1.4f, 1.0f) * Mathf::Rad2Deg;
        const float limit = Mathf::Clamp(bike->wheelbarRestrictCurve.Evaluate(speed * 3.6f), 2.0f, 20.0f);
        return steerDegrees / (limit * keyboardControls::kTiltSteering);
    }

    // The share of a held key's turn rate it wants, signed: the arc to its aim point.
    float WantedTurnShare(Vector3 position, float headingDeg, float speed, int segment) const
    {
        const float curvature = AimCurvature(position, headingDeg, speed, segment);
        KeySteering::Ride ride;
        ride.speed = speed;
        ride.steerLimit = Mathf::Clamp(bike->wheelbarRestrictCurve.Evaluate(speed * 3.6f), 2.0f, 20.0f);
        const float full = keyboardControls::_inst ? keyboardControls::_inst->keySteering.FullYawRate(ride) : 0.0f;
        return full > 0.0f ? speed * curvature * Mathf::Rad2Deg / full : 0.0f;
    }

    float TargetSpeed(Vector3 position, float speed, int segment) const
    {
        // The tightest bend it sees ahead, within its braking distance and a margin.
        const float horizon = speed * speed / (2.0f * kBrakeDeceleration) + 30.0f;
        float target = 60.0f;
        for (float d = 0.0f; d <= horizon; d += 4.0f) {
            const Vector3 a = Ahead(position, segment, d);
            const Vector3 b = Ahead(position, segment, d + 10.0f);
            const Vector3 c = Ahead(position, segment, d + 20.0f);
            const float k = Curvature(a, b, c);
            if (k > 1e-4f) {
                const float corner = Mathf::Sqrt(kCornerAcceleration / k);
                target = Mathf::Min(target, Mathf::Sqrt(corner * corner + 2.0f * kBrakeDeceleration * d));
            }
        }
        return target;
    }

    static float Curvature(Vector3 a, Vector3 b, Vector3 c)
    {
        a.y = b.y = c.y = 0.0f;
        const float denominator = Vector3::Distance(a, b) * Vector3::Distance(b, c) * Vector3::Distance(c, a);
        return denominator > 0.0f ? 2.0f * Vector3::Cross(b - a, c - a).magnitude() / denominator : 0.0f;
    }

    // A press as long as the share of the turn it wants (a quarter of a second for a full one),
    // held on through a bend that wants the full turn, let go when it wants the other way.
    void SteerByKeys(float share, float now)
    {
        constexpr float kBand = 0.06f;      // a share it lets be
        constexpr float kFullHold = 0.7f;   // a share it holds the key down for
        if (m_key != 0) {
            const float held = now - m_pressedAt;
            const bool long_ = share * static_cast<float>(m_key) >= kFullHold;
            if (held >= kMinPressSeconds && !long_ && held >= m_pressFor)
                PressKey(0);
        } else if (Mathf::Abs(share) > kBand && now - m_pressedAt >= kMinPressInterval) {
            m_pressFor = Mathf::Max(kMinPressSeconds, Mathf::Min(Mathf::Abs(share), 1.0f) * kMinPressInterval);
            m_pressedAt = now;
            ++keyPresses;
            PressKey(share > 0.0f ? 1 : -1);
        }
    }

    void PressKey(int key)
    {
        InputSystem* input = InputSystem::current();
        if (!input || key == m_key)
            return;
        input->state().SetKey(KeyCode::LeftArrow, key < 0);
        input->state().SetKey(KeyCode::RightArrow, key > 0);
        m_key = key;
    }

    void Pedals(float speed, float target, float now)
    {
        if (now - m_pedalAt < kMinPressSeconds)
            return;
        if (m_braking && speed < target) {
            buttons->BackWRelease();
            m_braking = false;
            m_pedalAt = now;
            return;  // GAS again from the next frame: a person's hand moves between the buttons
        }
        if (!m_braking && speed > target + 1.5f) {
            buttons->ForwardRelese();
            m_gas = false;
            buttons->BackWPress();
            m_braking = true;
            m_pedalAt = now;
            ++brakePresses;
            return;
        }
        if (!m_braking && !m_gas) {
            buttons->ForwardPress();
            m_gas = true;
        }
    }

    static void SetTilt(float x)
    {
        if (InputSystem* input = InputSystem::current())
            input->state().acceleration.x = x;
    }

    std::deque<Seen> m_seen;
    TiltFilter m_phone;
    float m_offset = 0.0f;  // metres right of the centre line it rides
    int m_key = 0;  // -1 left arrow held, +1 right, 0 none
    float m_pressedAt = -1e9f;
    float m_pressFor = 0.0f;  // seconds the key of this press is to stay down
    bool m_gas = false;
    bool m_braking = false;
    float m_pedalAt = -1e9f;
};
