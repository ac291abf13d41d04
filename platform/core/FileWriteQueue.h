#pragma once
// Writes files on a worker thread so that a flushed save (several milliseconds on a disk) runs
// while the frame goes on, not inside it. Jobs run one at a time in the order they were queued.
// The end of every frame waits until the frame's jobs are done: a write queued during a frame is
// on disk when the frame ends, and the wait is only what the writing took beyond the rest of
// the frame's work (nothing, when a window's frame waits for the display anyway).

#include "platform/core/EngineSubsystem.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class FileWriteQueue final : public EngineSubsystem {
public:
    using Job = std::function<void()>;

    FileWriteQueue();
    // Runs the jobs still queued, then stops the worker.
    ~FileWriteQueue() override;
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    // Queues a job. It must only touch what it captures: it runs on the worker thread.
    void Run(Job job);
    // Blocks until every job queued so far has run. What the jobs wrote is then visible here.
    void Wait();

    void EndFrame() override { Wait(); }

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<Job> m_jobs;
    std::uint64_t m_queued = 0;
    std::uint64_t m_finished = 0;
    bool m_stop = false;
    std::thread m_worker;
};
