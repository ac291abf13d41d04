#pragma once
// The worker thread behind an SDK of ours: jobs run in order on the worker, and their answers
// are posted back and run on the main thread when the SDK dispatches them (once a frame), as a
// phone SDK delivers its completions. Pending counts what has been asked and not yet answered.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SdkWorker {
public:
    using Job = std::function<void()>;

    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Queues a job for the worker; a counted job awaits one posted answer.
    void Submit(Job work, bool counted = true);
    // One more answer awaited that comes by Post without a job of its own (a window's answer).
    void CountPending();
    // Any thread: an answer to run on the main thread at the next Dispatch.
    void Post(std::function<void()> completion);
    // Main thread: runs the answers posted so far.
    void Dispatch();
    int pendingCount() const;
    // Drops the jobs not started, stops the exchange under way (see stopFlag) and joins the worker;
    // the destructor does it too.
    void Stop();
    // Set once Stop has begun: a job hands it to its HTTP exchanges, so quitting never waits for
    // a slow server.
    const std::atomic<bool>* stopFlag() const { return &m_stopping; }

private:
    void Work();

    mutable std::mutex m_mutex;  // guards the queues, m_pending and m_stop
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::function<void()>> m_completions;
    int m_pending = 0;
    bool m_stop = false;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
