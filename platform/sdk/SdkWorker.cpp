/*
 * Jobs pass through one queue to a single thread, and their answers return through a second queue
 * that Dispatch drains on its caller's thread, with one mutex guarding both.
 */
#include "platform/sdk/SdkWorker.h"

SdkWorker::SdkWorker()
{
    m_thread = std::thread([this] { Work(); });
}

SdkWorker::~SdkWorker()
{
    Stop();
}

void SdkWorker::Stop()
{
    // Raised before the join, which waits for a running job, so that a job polling stopFlag can
    // end early.
    m_stopping = true;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SdkWorker::Submit(Job work, bool counted)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(work));
        if (counted)
            ++m_pending;
    }
    m_wake.notify_one();
}

void SdkWorker::CountPending()
{
    std::lock_guard lock(m_mutex);
    ++m_pending;
}

void SdkWorker::Post(std::function<void()> completion)
{
    std::lock_guard lock(m_mutex);
    m_completions.push_back(std::move(completion));
}

int SdkWorker::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void SdkWorker::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
        if (m_stop)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Unlocked while the job runs, so the job can call Post, which takes the same mutex.
        lock.unlock();
        job();
        lock.lock();
    }
}

void SdkWorker::Dispatch()
{
    for (;;) {
        std::function<void()> completion;
        {
            std::lock_guard lock(m_mutex);
            if (m_completions.empty())
                return;
            completion = std::move(m_completions.front());
            m_completions.pop_front();
            --m_pending;
        }
        // Runs unlocked and already uncounted, so it may call Submit; an answer it posts runs in
        // this same loop.
        completion();
    }
}
