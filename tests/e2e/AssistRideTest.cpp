// A newcomer's ride: GAS held all race long and one short tap of an arrow towards each bend,
// nothing else. Every fall is revived at once (as a watched video would) and counted. With the
// steering assist on, the same rider falls far less often than with it off.

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "race/bike/pro_bike5.h"
#include "race/control/Autopilot.h"
#include "race/control/BikeControls_v.h"
#include "race/control/SteeringAssist.h"
#include "race/control/controlHub.h"
#include "race/progress/BikeLapProgress.h"
#include "race/progress/RaceResults.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Rides the same fifteen levels twice for each bike, with the assist on and then off, and compares
// the falls. RideCareer builds a game, opens the levels in turn and puts a TapRider on the bike,
// whose Update works the GAS button and the arrow keys from frame to frame. Meanwhile the wait in
// RideCareer revives the rider after a fall and watches for the finish. Falls arrive through a
// controlHub event, and each run's sums come back as a Tally.
constexpr int kRecordScene = 40;
constexpr int kLongestRaceFrames = 60 * 400;
constexpr int kLevels = 15;

// Holds GAS from the lights and taps an arrow once when a bend comes near.
class TapRider : public Component {
public:
    static constexpr float kTapSeconds = 0.1f;
    static constexpr float kBendDegrees = 20.0f;     // a turn of the road this big ahead is a bend
    static constexpr float kStraightDegrees = 8.0f;  // and this small again is its end
    static constexpr float kSeeFrom = 10.0f;         // m ahead where it judges the bend
    static constexpr float kSeeTo = 40.0f;

    BikeLapProgress* progress = nullptr;
    BikeControls_v* buttons = nullptr;
    Rigidbody* body = nullptr;
    controlHub* hub = nullptr;
    int taps = 0;

    void Update() override
    {
        // Point() takes its index modulo the point count less one, so a single point would mean a
        // division by zero. This guard keeps short or missing roads away from it.
        if (!progress || !buttons || !body || !hub || progress->points.size() < 3)
            return;
        if (!m_gas) {
            buttons->ForwardPress();
            m_gas = true;
        }
        const float now = Time::time();
        // Checked once a frame, so a tap lasts 0.1 s or slightly more. Releasing before the bend
        // test leaves m_key at 0 when the next tap is considered.
        if (m_key != 0 && now - m_pressedAt >= kTapSeconds)
            Press(0);
        const float turn = RoadTurnAhead();
        // Two thresholds keep a bend to one tap. With turns of 12, 21, 30, 15 and 7 degrees on
        // successive looks, it taps at 21, stays quiet at 30 and 15, and is armed again at 7. A
        // single threshold would tap again whenever the angle wavered around it.
        if (m_armed && Mathf::Abs(turn) >= kBendDegrees && m_key == 0) {
            Press(turn > 0.0f ? 1 : -1);
            m_pressedAt = now;
            m_armed = false;
            ++taps;
        } else if (!m_armed && Mathf::Abs(turn) < kStraightDegrees) {
            m_armed = true;
        }
    }

private:
    Vector3 Point(int i) const
    {
        // The last point is never returned: its index wraps to point 0. With 121 points, index 119
        // is itself, 120 gives point 0 and 121 gives point 1, so looking ahead past the end
        // carries on round the track.
        const int total = static_cast<int>(progress->points.size()) - 1;
        return progress->points[static_cast<std::size_t>(i % total)];
    }
    Vector3 Along(float metres) const
    {
        int s = progress->segment();
        // From the bike's projection on its segment.
        const Vector3 a = Point(s);
        const Vector3 d = Point(s + 1) - a;
        // Measures from the start of the segment, so the loop can subtract whole segments. With
        // the bike 5 m into a 12 m segment, 10 m ahead makes left 15; taking off 12 leaves 3 m
        // into the next one. The clamp holds a bike beyond either end of its segment to that end.
        float left = metres + Mathf::Clamp01(Vector3::Dot(body->position() - a, d) / Mathf::Max(d.sqrMagnitude(), 1e-4f)) * d.magnitude();
        for (;; ++s) {
            // The minimum length keeps the division below finite where two points coincide.
            const float length = Mathf::Max(Vector3::Distance(Point(s), Point(s + 1)), 1e-4f);
            if (left <= length)
                return Point(s) + (Point(s + 1) - Point(s)) * (left / length);
            left -= length;
        }
    }
    // Degrees the road turns between kSeeFrom and kSeeTo ahead, against the bike's heading; positive right.
    float RoadTurnAhead() const
    {
        // Both angles are measured from +z towards +x. DeltaAngle takes the short way round: a
        // heading of 350 degrees and a road at 10 give +20, enough for a tap to the right.
        const Vector3 f = body->rotation() * Vector3::forward();
        const Vector3 d = Along(kSeeTo) - Along(kSeeFrom);
        return Mathf::DeltaAngle(Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg, Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg);
    }
    void Press(int key)
    {
        if (InputSystem* input = InputSystem::current()) {
            // Both keys are written on each call, so left and right are never down together and 0
            // lets go of both.
            input->state().SetKey(KeyCode::LeftArrow, key < 0);
            input->state().SetKey(KeyCode::RightArrow, key > 0);
        }
        m_key = key;
    }

    bool m_gas = false;
    bool m_armed = true;
    int m_key = 0;
    float m_pressedAt = -1e9f;
};

// Sums over one career. A race that runs out of frames still adds to races and falls, but not to
// finished.
struct Tally {
    int races = 0;
    int falls = 0;
    int finished = 0;
};

Tally RideCareer(int bike, bool assist)
{
    GameHarness game;
    InputDriver input(game);
    game.scenes().AddToBuild(kRecordScene, "TapRecord", [](Scene&) {
        GameObject* go = GameObject::Create("GameDataHandler");
        go->AddComponent<GameDataHandler>();
        // The handler has to outlive this scene, because the level loop reads its record after
        // other scenes have opened.
        Component::DontDestroyOnLoad(go);
    });
    game.Open(kRecordScene);
    SteeringAssist::SetEnabled(assist);
    Autopilot::requested = false;
    int falls = 0;
    bool fallen = false;
    // The listener only raises a flag; the revive is sent later, from the wait's condition, and
    // not from inside the event.
    const auto hurt = controlHub::HurtClipEvent.AddListener([&] {
        ++falls;
        fallen = true;
    });
    Tally t;
    for (int level = 0; level < kLevels; ++level) {
        // Bike and level are written before the scene opens, so anything it reads while loading is
        // already this race's.
        GameData& record = *GameDataHandler::Instance->GameData;
        record.selectedbike = bike;
        record.totLvlsPlayed = level + 1;
        DontDestoryV::currentLevel = level;
        game.Open(SceneCatalog::kFirstCareerScene + level);
        GameObject* you = GameObject::Find("YOU");
        GameObject* canvas = GameObject::Find("RaceCanvas");
        if (!you || !canvas)
            continue;
        // A new rider for each level starts with GAS unpressed and no key held, so nothing carries
        // over from the last race.
        TapRider* rider = you->AddComponent<TapRider>();
        rider->progress = you->GetComponent<BikeLapProgress>();
        rider->buttons = canvas->GetComponent<BikeControls_v>();
        rider->body = you->GetComponent<Rigidbody>();
        rider->hub = controlHub::Find();
        // falls runs on through the whole career; the difference from here is this level's share.
        const int before = falls;
        game.RunUntil(
            [&] {
                if (fallen) {
                    fallen = false;
                    you->SendMessage("AfterFallRespon");
                }
                return RaceResults::Summary().finished;
            },
            kLongestRaceFrames);
        ++t.races;
        t.falls += falls - before;
        t.finished += RaceResults::Summary().finished ? 1 : 0;
        std::printf("bike %d assist %s level %2d: %d falls, %s, %d taps\n", bike, assist ? "on " : "off", level + 1,
                    falls - before, RaceResults::Summary().finished ? "finished" : "not finished", rider->taps);
    }
    // The listener refers to locals of this function, so it must go before they do.
    controlHub::HurtClipEvent.RemoveListener(hurt);
    return t;
}

struct AssistCase {
    int bike;
};

class AssistRide : public ::testing::TestWithParam<AssistCase> {};

TEST_P(AssistRide, AGasAndOneTapRiderFallsFarLessWithTheAssist)
{
    const Tally on = RideCareer(GetParam().bike, true);
    const Tally off = RideCareer(GetParam().bike, false);
    std::printf("bike %d: assist on %.2f falls a race (%d of %d finished), off %.2f (%d of %d finished)\n", GetParam().bike,
                static_cast<double>(on.falls) / on.races, on.finished, on.races, static_cast<double>(off.falls) / off.races,
                off.finished, off.races);
    // Strictly less than half: 10 falls with the assist pass against 21 without, but not against
    // 20. Totals are compared, not the printed averages, so both runs need the same number of
    // races.
    EXPECT_LT(on.falls * 2, off.falls);
}

INSTANTIATE_TEST_SUITE_P(Bikes, AssistRide, ::testing::Values(AssistCase{0}, AssistCase{9}),
                         [](const ::testing::TestParamInfo<AssistCase>& p) { return "Bike" + std::to_string(p.param.bike); });

} // namespace
