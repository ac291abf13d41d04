#pragma once
// Moves work from SDK, download and other worker threads onto the main thread: two first-in,
// first-out queues (calls with a parameter, calls without), each behind its own lock, drained by
// a routine every 0.01 s. In one pass every call with a parameter runs before any call without,
// and a call queued during a pass runs in that same pass. The queued calls run with no lock held.

#include "platform/core/Component.h"

#include <any>
#include <deque>
#include <functional>
#include <mutex>

class MainThread : public Component {
public:
    using Func = std::function<void()>;
    using Function = std::function<void(std::any)>;

    struct CallInfo {
        Function func;
        std::any parameter;
        void Execute() const
        {
            if (func)
                func(parameter);
        }
    };

    // Seconds between two passes of the executor.
    static constexpr float kPassIntervalSeconds = 0.01f;

    // Any thread: queue f(parameter) or f() for the main thread.
    static void Call(Function f, std::any parameter);
    static void Call(Func f);

    // Main thread: one pass of the executor (the routine calls it; tests may too).
    static void RunPass();
    // Queued calls not run yet, both queues.
    static std::size_t pendingCount();

    // engine hooks
    // The first enabling drops anything queued before and starts the executor.
    void OnEnable() override;

private:
    struct Queues {
        std::deque<CallInfo> calls;
        std::deque<Func> functions;
        std::mutex callsLock;
        std::mutex functionsLock;
    };
    static Queues& State();
    Routine Executor();

    bool m_started = false;
};
