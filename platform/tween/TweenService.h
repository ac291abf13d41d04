#pragma once
// Runs every tween of the game: once a frame, in AfterRoutines, each tween advances by the frame's
// scaled time (unscaled for ignoreTimeScale), through its delay, its passes and its callbacks.
// Game code goes through the Tween facade; the service only knows tracks, the functions that read
// and write a tween's target. The rules are listed in Tween.h.

#include "platform/core/EngineSubsystem.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"

#include <functional>
#include <memory>
#include <vector>

class GameObject;
struct TimeState;

class TweenService final : public EngineSubsystem {
public:
    // What a tween does to its target.
    struct Track {
        // When the delay is over: read the start values.
        std::function<void()> begin;
        // Sets the target for progress t (0..1 through the pass; running back on ping-pong
        // returns) and gives the value onUpdate reports.
        std::function<float(float t)> apply;
        // Optional: the tween was stopped or replaced before its end.
        std::function<void()> interrupt;
    };

    explicit TweenService(const TimeState& time) : m_time(time) {}

    // A new tween on `owner` (may be null for an ownerless value tween).
    Tween::Id Add(Tween::Kind kind, GameObject* owner, Track track, TweenOptions options);
    void Stop(const GameObject& owner);
    void Stop(const GameObject& owner, Tween::Kind kind);
    void Stop(Tween::Id id);
    int Count(const GameObject& owner) const;
    int activeCount() const;

    // engine hooks
    void AfterRoutines() override;

private:
    struct Record {
        std::uint64_t id = 0;
        Tween::Kind kind = Tween::Kind::Value;
        bool hasOwner = false;
        Handle<GameObject> owner;
        Track track;
        TweenOptions options;
        float delayLeftSeconds = 0.0f;
        float passSeconds = 0.0f;  // time into the current pass
        long long pass = 0;
        bool started = false;
        bool dead = false;
    };

    // the steps of one tween's frame
    void Step(Record& r, float seconds);
    void Begin(Record& r);
    void Finish(Record& r);
    float ApplyProgress(Record& r, float passProgress);
    bool IsLastPass(const Record& r) const;
    bool Forward(const Record& r) const;

    // Stops the started tweens of this kind on this owner, other than `except`.
    void ReplaceRunning(Tween::Kind kind, const GameObject* owner, const Record* except);
    void Kill(Record& r);
    bool OwnedBy(const Record& r, const GameObject* owner) const;

    const TimeState& m_time;
    std::vector<std::unique_ptr<Record>> m_records;
    std::uint64_t m_nextId = 0;
};
