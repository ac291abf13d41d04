/*
 * Holds the process-wide queues and drains them from a timed coroutine. Call may come from any
 * thread and merely appends under a lock; RunPass later executes the entries on the main thread,
 * outside the locks, so a queued call can itself use Call.
 */
#include "services/native/MainThread.h"

#include "platform/core/Debug.h"

#include <exception>

MainThread::Queues& MainThread::State()
{
    // Built on first use, which the language guards against races, so a worker can queue before
    // any MainThread component exists.
    static Queues queues;
    return queues;
}

void MainThread::Call(Function f, std::any parameter)
{
    Queues& q = State();
    std::lock_guard lock(q.callsLock);
    q.calls.push_back({std::move(f), std::move(parameter)});
}

void MainThread::Call(Func f)
{
    Queues& q = State();
    std::lock_guard lock(q.functionsLock);
    q.functions.push_back(std::move(f));
}

std::size_t MainThread::pendingCount()
{
    Queues& q = State();
    std::scoped_lock lock(q.callsLock, q.functionsLock);
    return q.calls.size() + q.functions.size();
}

namespace {

// A failing call is reported and dropped; the pass goes on with the next entry.
template <typename F>
void RunGuarded(const F& run)
{
    try {
        run();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MainThread: a queued call failed: ") + e.what());
    } catch (...) {
        Debug::LogError("MainThread: a queued call failed");
    }
}

} // namespace

void MainThread::RunPass()
{
    Queues& q = State();
    for (;;) {
        CallInfo call;
        {
            std::lock_guard lock(q.callsLock);
            if (q.calls.empty())
                break;
            // The entry stays queued while it runs and is removed afterwards, so pendingCount
            // still includes it.
            call = q.calls.front();
        }
        RunGuarded([&] { call.Execute(); });
        std::lock_guard lock(q.callsLock);
        q.calls.pop_front();
    }
    for (;;) {
        // A call with a parameter queued from here waits for the next pass, since the first loop
        // has already ended.
        Func f;
        {
            std::lock_guard lock(q.functionsLock);
            if (q.functions.empty())
                break;
            f = q.functions.front();
        }
        RunGuarded([&] {
            if (f)
                f();
        });
        std::lock_guard lock(q.functionsLock);
        q.functions.pop_front();
    }
}

void MainThread::OnEnable()
{
    if (m_started)
        return;
    // Enabling again later must not start a second executor or discard waiting calls.
    m_started = true;
    Queues& q = State();
    {
        std::scoped_lock lock(q.callsLock, q.functionsLock);
        q.calls.clear();
        q.functions.clear();
    }
    StartCoroutine(Executor());
}

Routine MainThread::Executor()
{
    // Real time, so queued results still arrive while the game is paused (time scale 0).
    co_await WaitForSecondsRealtime{kPassIntervalSeconds};
    for (;;) {
        RunPass();
        co_await WaitForSecondsRealtime{kPassIntervalSeconds};
    }
}
