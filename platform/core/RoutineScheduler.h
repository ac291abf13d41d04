#pragma once
// Runs the routines and delayed calls of all components, once a frame after Update.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine up to its first wait, then once a frame until it ends.
    Coroutine Start(Component& owner, Routine routine);
    void Stop(Coroutine routine);
    void StopAll(const Component& owner);
    int RunningCount(const Component& owner) const;

    void Invoke(Component& owner, std::function<void()> fn, double dueTime, float repeatSeconds);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner) const;

    // Resumes every routine whose wait is over and makes the delayed calls that are due.
    void Run(const TimeState& time);

    int routineCount() const { return static_cast<int>(m_routines.size()); }

private:
    struct RunningRoutine {
        std::uint64_t id;
        const Component* owner;
        Routine routine;
        bool stopped = false;
    };
    struct DelayedCall {
        const Component* owner;
        Handle<Component> life;
        std::function<void()> fn;
        double dueTime;
        double repeatSeconds;
        bool cancelled = false;
    };

    void Compact();

    std::vector<std::unique_ptr<RunningRoutine>> m_routines;
    std::vector<std::unique_ptr<DelayedCall>> m_calls;
    std::uint64_t m_nextId = 0;
    int m_runDepth = 0;
};
