/*
 * Keeps tweens as heap records in one list: Add appends them, and AfterRoutines steps the live
 * ones and then erases the dead. Step takes a record through its delay, Begin, its passes and
 * Finish, writing the target by way of ApplyProgress. Stopping and replacing merely set the dead
 * flag through Kill, so the list does not shrink under a loop or callback still using it.
 * Callbacks can stop the tween they belong to, so the dead flag is checked again after they run.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

Tween::Id TweenService::Add(Tween::Kind kind, GameObject* owner, Track track, TweenOptions options)
{
    auto r = std::make_unique<Record>();
    r->id = ++m_nextId;
    r->kind = kind;
    r->hasOwner = owner != nullptr;
    r->owner = owner;
    r->track = std::move(track);
    r->options = std::move(options);
    // Negative and NaN delays both become zero, so the countdown in Step starts from a usable
    // number.
    r->delayLeftSeconds = std::isnan(r->options.delaySeconds) ? 0.0f : std::max(0.0f, r->options.delaySeconds);
    // The new record is not in the list yet, so there is nothing to except.
    if (owner)
        ReplaceRunning(kind, owner, nullptr);
    const Tween::Id id{r->id};
    m_records.push_back(std::move(r));
    return id;
}

void TweenService::Stop(const GameObject& owner)
{
    for (auto& r : m_records)
        if (!r->dead && OwnedBy(*r, &owner))
            Kill(*r);
}

void TweenService::Stop(const GameObject& owner, Tween::Kind kind)
{
    for (auto& r : m_records)
        if (!r->dead && r->kind == kind && OwnedBy(*r, &owner))
            Kill(*r);
}

void TweenService::Stop(Tween::Id id)
{
    for (auto& r : m_records)
        if (!r->dead && r->id == id.value)
            Kill(*r);
}

int TweenService::Count(const GameObject& owner) const
{
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [&](const auto& r) { return !r->dead && OwnedBy(*r, &owner); }));
}

int TweenService::activeCount() const
{
    // Records whose owner was destroyed but which Step has not yet marked dead are left out.
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [](const auto& r) {
        return !r->dead && (!r->hasOwner || r->owner);
    }));
}

void TweenService::AfterRoutines()
{
    // Tweens added by callbacks during this pass wait for the next frame.
    const std::size_t count = m_records.size();
    // Goes by index because a callback may add a tween and move the vector's storage. The
    // reference r stays valid, as each record has its own allocation.
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *m_records[i];
        if (r.dead)
            continue;
        Step(r, r.options.ignoreTimeScale ? m_time.unscaledDeltaTime : m_time.deltaTime);
    }
    std::erase_if(m_records, [](const auto& r) { return r->dead; });
}

// ---- one tween's frame -----------------------------------------------------------------------

void TweenService::Step(Record& r, float seconds)
{
    if (r.hasOwner && !r.owner) {
        r.dead = true;  // its object is gone: end without a word
        return;
    }
    if (!r.started) {
        r.delayLeftSeconds -= seconds;
        if (r.delayLeftSeconds > 0.0f)
            return;
        // With 0.010 s of delay left and a frame of 0.016 s, the first pass starts 0.006 s in.
        seconds = -r.delayLeftSeconds;  // the part of the frame after the delay
        Begin(r);
        if (r.dead)
            return;
    }
    const float duration = r.options.durationSeconds;
    // Written as a negation so that a NaN duration ends at once too, like zero.
    if (!(duration > 0.0f)) {
        Finish(r);
        return;
    }
    r.passSeconds += seconds;
    // One long frame can cover several passes. With a duration of 0.5, three passes and 1.2 s
    // gathered, two passes are used up and the third stands at 0.2 s.
    while (r.passSeconds >= duration) {
        if (IsLastPass(r)) {
            Finish(r);
            return;
        }
        r.passSeconds -= duration;
        ++r.pass;
        // An endless loop after a long frame: skip the whole passes at once.
        if (r.passSeconds >= duration && r.options.loopCount < 1) {
            // With a duration of 0.1 and 0.75 s left, 7 passes are skipped and 0.05 s remains.
            // They still count in pass, because ping-pong takes its direction from whether that is
            // odd or even.
            const float whole = std::floor(r.passSeconds / duration);
            r.passSeconds -= whole * duration;
            r.pass += static_cast<long long>(whole);
        }
    }
    const float value = ApplyProgress(r, r.passSeconds / duration);
    if (!r.dead && r.options.onUpdate)
        r.options.onUpdate(value);
}

void TweenService::Begin(Record& r)
{
    // Comes before begin: interrupting a running punch puts the scale back, and the start values
    // must be read after that.
    if (r.hasOwner)
        ReplaceRunning(r.kind, r.owner.Get(), &r);
    // Set before the callbacks, so that a Stop from onStart also reaches interrupt.
    r.started = true;
    if (r.track.begin)
        r.track.begin();
    if (r.options.onStart)
        r.options.onStart();
}

void TweenService::Finish(Record& r)
{
    const float value = ApplyProgress(r, 1.0f);
    if (r.dead)
        return;
    // Dead before the callbacks run, so a Stop or a new tween made in onComplete does not
    // interrupt this finished one.
    r.dead = true;
    if (r.options.onUpdate)
        r.options.onUpdate(value);
    if (r.options.onComplete)
        r.options.onComplete();
}

float TweenService::ApplyProgress(Record& r, float passProgress)
{
    // Odd ping-pong passes run backwards, so a tween of two passes finishes at t = 0, its start
    // value.
    const float t = Forward(r) ? passProgress : 1.0f - passProgress;
    return r.track.apply ? r.track.apply(t) : t;
}

bool TweenService::IsLastPass(const Record& r) const
{
    if (r.options.loopType == TweenOptions::LoopType::None)
        return true;
    return r.options.loopCount >= 1 && r.pass + 1 >= r.options.loopCount;
}

bool TweenService::Forward(const Record& r) const
{
    return r.options.loopType != TweenOptions::LoopType::PingPong || r.pass % 2 == 0;
}

// ---- replacing and stopping ------------------------------------------------------------------

void TweenService::ReplaceRunning(Tween::Kind kind, const GameObject* owner, const Record* except)
{
    if (kind == Tween::Kind::Value || !owner)
        return;
    for (auto& other : m_records)
        if (other.get() != except && !other->dead && other->started && other->kind == kind && OwnedBy(*other, owner))
            Kill(*other);
}

void TweenService::Kill(Record& r)
{
    r.dead = true;
    // A tween still in its delay has read no start values to put back, and a destroyed owner has
    // no target left.
    if (r.started && r.track.interrupt && (!r.hasOwner || r.owner))
        r.track.interrupt();
}

bool TweenService::OwnedBy(const Record& r, const GameObject* owner) const
{
    return r.hasOwner && r.owner.Get() == owner;
}
