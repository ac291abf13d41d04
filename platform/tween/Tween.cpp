/*
 * Builds tweens as sets of callbacks and hands them to the TweenService, which runs them. A
 * track's begin reads the starting value, apply sets the property for a progress t, and interrupt,
 * used by the punch, puts the property back. Callbacks on an object hold a Handle and look it up
 * at each call, so they skip an object that is gone. Without a service, the functions that create
 * tweens return an empty id.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace {

// The punch: a sine of this period (in passes) whose amplitude halves every 0.1 of the pass.
constexpr float kPunchPeriod = 0.3f;
constexpr float kPunchDecay = 10.0f;
constexpr float kTwoPi = 6.28318530717958647692f;

// The error is logged once per process: exchange returns the old flag, so even with several
// threads only the first caller sees false. Callers must handle null.
TweenService* Service()
{
    if (TweenService* service = Engine::Current().GetSubsystem<TweenService>())
        return service;
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        Debug::LogError("No TweenService is running: tweens are ignored.");
    return nullptr;
}

float Punch(float t)
{
    // At t = 1 the formula still leaves a remainder of about 0.0008, so the ends are forced to 0
    // and the object finishes exactly at rest. The first peak is at t = 0.075, about 0.59.
    if (t <= 0.0f || t >= 1.0f)
        return 0.0f;
    return std::pow(2.0f, -kPunchDecay * t) * std::sin(t * kTwoPi / kPunchPeriod);
}

// The factor is left unclamped so that back and elastic curves can overshoot: from 0 to 10 with e
// = 1.09 gives 10.9.
template <typename T>
T LerpUnclamped(T a, T b, float e)
{
    return a + (b - a) * e;
}

// Being a non-template, this overload is preferred for colours. With an overshooting ease a
// channel can leave the range between its two ends.
Color LerpUnclamped(Color a, Color b, float e)
{
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// A tween of one Vector3 property of an object's transform, from its value at the start.
template <typename Get, typename Set>
TweenService::Track TransformTrack(GameObject& go, TweenAxes to, EaseType ease, Get get, Set set)
{
    struct State {
        Vector3 from;
        Vector3 to;
    };
    // Shared because begin writes the state and apply reads it from a separate closure; captured
    // by value, each would have its own copy. Begin must therefore run before apply.
    auto state = std::make_shared<State>();
    Handle<GameObject> target(&go);
    TweenService::Track track;
    track.begin = [state, target, to, get] {
        if (GameObject* g = target.Get()) {
            state->from = get(*g->transform());
            // The target is worked out from the value read at the start of the tween, not from the
            // one at the time of the call.
            state->to = to.ApplyTo(state->from);
        }
    };
    track.apply = [state, target, ease, set](float t) {
        const float e = Easing::Evaluate(ease, t);
        if (GameObject* g = target.Get())
            set(*g->transform(), LerpUnclamped(state->from, state->to, e));
        // The eased factor is returned even if the object is gone.
        return e;
    };
    return track;
}

template <typename T>
Tween::Id AddValue(GameObject* owner, T from, T to, std::function<void(T)> onValue, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    // Copied out first because options is moved into Add below.
    const EaseType ease = options.ease;
    TweenService::Track track;
    track.apply = [from, to, ease, onValue = std::move(onValue)](float t) {
        const float e = Easing::Evaluate(ease, t);
        // Calling an empty std::function would throw, so a tween without a callback just returns
        // its factor.
        if (onValue)
            onValue(LerpUnclamped(from, to, e));
        return e;
    };
    return service->Add(Tween::Kind::Value, owner, std::move(track), std::move(options));
}

Tween::Id AddFloat(GameObject* owner, float from, float to, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    const EaseType ease = options.ease;
    TweenService::Track track;
    // Unlike AddValue, this returns the interpolated value itself, so there is no callback: 10 to
    // 20 at a linear half returns 15, not 0.5.
    track.apply = [from, to, ease](float t) { return LerpUnclamped(from, to, Easing::Evaluate(ease, t)); };
    return service->Add(Tween::Kind::Value, owner, std::move(track), std::move(options));
}

} // namespace

// The start scale is read in the track's begin, so changes made between this call and the start
// are taken into account.
Tween::Id Tween::ScaleTo(GameObject& go, TweenAxes to, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    auto track = TransformTrack(
        go, to, options.ease, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
    return service->Add(Kind::Scale, &go, std::move(track), std::move(options));
}

Tween::Id Tween::ScaleFrom(GameObject& go, TweenAxes from, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    Transform& transform = *go.transform();
    // The scale at the time of the call is the end value, so it has to be read before the next
    // lines overwrite it.
    const Vector3 rest = transform.localScale();
    const Vector3 start = from.ApplyTo(rest);
    // Applied at once, so the object does not show its resting scale before the first apply. Both
    // ends are then known and captured by value, and the track needs no begin.
    transform.SetLocalScale(start);
    const EaseType ease = options.ease;
    Handle<GameObject> target(&go);
    TweenService::Track track;
    track.apply = [target, start, rest, ease](float t) {
        const float e = Easing::Evaluate(ease, t);
        if (GameObject* g = target.Get())
            g->transform()->SetLocalScale(LerpUnclamped(start, rest, e));
        return e;
    };
    return service->Add(Kind::Scale, &go, std::move(track), std::move(options));
}

// Works on the local position, relative to the parent, and reads its start in begin as ScaleTo
// does.
Tween::Id Tween::MoveTo(GameObject& go, TweenAxes to, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    auto track = TransformTrack(
        go, to, options.ease, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
    return service->Add(Kind::Move, &go, std::move(track), std::move(options));
}

Tween::Id Tween::MoveAnchored(GameObject& go, TweenAxes to, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    // This test is what allows the static_casts in the callbacks below. It runs before the track
    // is built, so nothing is added for an object with a plain Transform.
    if (!dynamic_cast<RectTransform*>(go.transform())) {
        Debug::LogWarning("MoveAnchored on " + go.name + ", which has no RectTransform: nothing moves.");
        return {};
    }
    struct State {
        Vector2 from;
        Vector2 to;
    };
    // Shared between begin and apply for the same reason as in TransformTrack; a separate struct
    // is used because anchored positions are two-dimensional.
    auto state = std::make_shared<State>();
    Handle<GameObject> target(&go);
    const EaseType ease = options.ease;
    TweenService::Track track;
    track.begin = [state, target, to] {
        if (GameObject* g = target.Get()) {
            state->from = static_cast<RectTransform*>(g->transform())->anchoredPosition();
            state->to = to.ApplyTo(state->from);
        }
    };
    track.apply = [state, target, ease](float t) {
        const float e = Easing::Evaluate(ease, t);
        if (GameObject* g = target.Get())
            static_cast<RectTransform*>(g->transform())->SetAnchoredPosition(LerpUnclamped(state->from, state->to, e));
        return e;
    };
    return service->Add(Kind::Anchored, &go, std::move(track), std::move(options));
}

Tween::Id Tween::PunchScale(GameObject& go, Vector3 amount, TweenOptions options)
{
    TweenService* service = Service();
    if (!service)
        return {};
    // Filled by begin and read by both other callbacks, so each offset is taken from the resting
    // scale and does not build up from frame to frame.
    auto rest = std::make_shared<Vector3>();
    Handle<GameObject> target(&go);
    TweenService::Track track;
    track.begin = [rest, target] {
        if (GameObject* g = target.Get())
            *rest = g->transform()->localScale();
    };
    track.apply = [rest, target, amount](float t) {
        // The curve comes from Punch, not from options.ease. With a rest of 1 and an amount of
        // 0.2, the first peak is about 1.12.
        const float p = Punch(t);
        if (GameObject* g = target.Get())
            g->transform()->SetLocalScale(*rest + amount * p);
        return p;
    };
    // A punch cut short would leave the object at some odd scale, as only the end of the curve
    // returns to rest; this puts the resting scale back.
    track.interrupt = [rest, target] {
        if (GameObject* g = target.Get())
            g->transform()->SetLocalScale(*rest);
    };
    return service->Add(Kind::Punch, &go, std::move(track), std::move(options));
}

Tween::Id Tween::ValueTo(GameObject& owner, float from, float to, TweenOptions options)
{
    return AddFloat(&owner, from, to, std::move(options));
}

Tween::Id Tween::ValueTo(float from, float to, TweenOptions options)
{
    // With no owner there is no GameObject to pass to Stop, so the returned id is the caller's way
    // to end this tween.
    return AddFloat(nullptr, from, to, std::move(options));
}

Tween::Id Tween::ValueTo(GameObject& owner, Vector2 from, Vector2 to, std::function<void(Vector2)> onValue,
                         TweenOptions options)
{
    return AddValue<Vector2>(&owner, from, to, std::move(onValue), std::move(options));
}

Tween::Id Tween::ValueTo(GameObject& owner, Vector3 from, Vector3 to, std::function<void(Vector3)> onValue,
                         TweenOptions options)
{
    return AddValue<Vector3>(&owner, from, to, std::move(onValue), std::move(options));
}

Tween::Id Tween::ValueTo(GameObject& owner, Color from, Color to, std::function<void(Color)> onValue,
                         TweenOptions options)
{
    return AddValue<Color>(&owner, from, to, std::move(onValue), std::move(options));
}

// Without a service this does nothing beyond the one-time error from Service; the other overloads
// behave the same.
void Tween::Stop(GameObject& go)
{
    if (TweenService* service = Service())
        service->Stop(go);
}

void Tween::Stop(GameObject& go, Kind kind)
{
    if (TweenService* service = Service())
        service->Stop(go, kind);
}

void Tween::Stop(Id id)
{
    if (TweenService* service = Service())
        service->Stop(id);
}

int Tween::Count(const GameObject& go)
{
    const TweenService* service = Service();
    // With no service there can be no tweens, so the count is 0.
    return service ? service->Count(go) : 0;
}
