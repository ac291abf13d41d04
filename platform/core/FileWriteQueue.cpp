/*
 * Hands jobs from callers to one worker thread in batches, and lets a caller block until the count
 * of finished jobs reaches the count queued when it asked.
 */
#include "platform/core/FileWriteQueue.h"

#include <utility>

FileWriteQueue::FileWriteQueue() : m_worker([this] { Work(); }) {}

FileWriteQueue::~FileWriteQueue()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or the worker could test its condition, miss the change and sleep
        // on.
        m_stop = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void FileWriteQueue::Run(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        ++m_queued;
    }
    m_wake.notify_one();
}

void FileWriteQueue::Wait()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t target = m_queued;
    m_done.wait(lock, [&] { return m_finished >= target; });
}

void FileWriteQueue::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;  // stopping, with nothing left to write
        // Taking the whole batch lets the jobs run unlocked, so callers can queue more meanwhile.
        std::vector<Job> jobs = std::exchange(m_jobs, {});
        lock.unlock();
        for (Job& job : jobs)
            job();
        lock.lock();
        m_finished += jobs.size();
        m_done.notify_all();
    }
}
