/*
 * Holds running routines and delayed calls in two lists and drives both from Run, routines first
 * and then calls. Stopping or cancelling only flags an entry; Compact erases flagged entries
 * later. Game code run from here can call back into the scheduler, so m_runDepth counts the runs
 * in progress, and the methods that start or stop work compact only when it is zero. Entries sit
 * behind unique_ptr, so a pointer to one stays good when its list grows.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

RoutineScheduler::~RoutineScheduler() = default;

Coroutine RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.valid())
        return {};
    auto entry = std::make_unique<RunningRoutine>(RunningRoutine{++m_nextId, &owner, std::move(routine)});
    RunningRoutine* raw = entry.get();
    m_routines.push_back(std::move(entry));
    // Begin runs game code that may stop this very routine; the raised depth keeps the entry
    // behind raw from being erased meanwhile.
    ++m_runDepth;
    raw->routine.Begin();
    --m_runDepth;
    if (raw->routine.done())
        raw->stopped = true;
    // Read before compacting: a routine that ended in its first step is removed there.
    const Coroutine started = raw->stopped ? Coroutine{} : Coroutine{raw->id};
    if (m_runDepth == 0)
        Compact();
    return started;
}

void RoutineScheduler::Stop(Coroutine routine)
{
    for (auto& r : m_routines)
        if (r->id == routine.id)
            r->stopped = true;
    if (m_runDepth == 0)
        Compact();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (auto& r : m_routines)
        if (r->owner == &owner)
            r->stopped = true;
    if (m_runDepth == 0)
        Compact();
}

int RoutineScheduler::RunningCount(const Component& owner) const
{
    return static_cast<int>(std::count_if(m_routines.begin(), m_routines.end(),
                                          [&](const auto& r) { return r->owner == &owner && !r->stopped; }));
}

void RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, double dueTime, float repeatSeconds)
{
    m_calls.push_back(std::make_unique<DelayedCall>(
        DelayedCall{&owner, Handle<Component>(&owner), std::move(fn), dueTime, repeatSeconds}));
}

void RoutineScheduler::CancelInvokes(const Component& owner)
{
    for (auto& c : m_calls)
        if (c->owner == &owner)
            c->cancelled = true;
    if (m_runDepth == 0)
        Compact();
}

bool RoutineScheduler::IsInvoking(const Component& owner) const
{
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const auto& c) { return c->owner == &owner && !c->cancelled; });
}

void RoutineScheduler::Run(const TimeState& time)
{
    ++m_runDepth;
    // Routines started during this pass were already run to their first wait.
    const std::size_t routineCount = m_routines.size();
    // Indexing up to the old size, rather than iterating, keeps the loop valid when a step starts
    // a routine and the vector reallocates.
    for (std::size_t i = 0; i < routineCount; ++i) {
        RunningRoutine* r = m_routines[i].get();
        if (r->stopped)
            continue;
        r->routine.Step();
        if (r->routine.done())
            r->stopped = true;
    }
    const std::size_t callCount = m_calls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall* c = m_calls[i].get();
        if (c->cancelled || time.time < c->dueTime)
            continue;
        // The owner may have been destroyed since Invoke. The handle tells; the raw owner pointer
        // serves only for comparison.
        if (!c->life.Get()) {
            c->cancelled = true;
            continue;
        }
        // Counting from the old due time avoids drift: due at 1.0 with a repeat of 0.5 and run at
        // 1.2, the call is next due at 1.5. A late call is made once per pass.
        if (c->repeatSeconds > 0.0)
            c->dueTime += c->repeatSeconds;
        else
            c->cancelled = true;
        // Copy: the call may cancel itself or add further calls.
        std::function<void()> fn = c->fn;
        fn();
    }
    --m_runDepth;
    Compact();
}

void RoutineScheduler::Compact()
{
    std::erase_if(m_routines, [](const auto& r) { return r->stopped; });
    std::erase_if(m_calls, [](const auto& c) { return c->cancelled; });
}
