/*
 * Gives the HTTP library a task queue that starts a thread when a job finds none free. Detached
 * Work threads take the jobs in order, and shutdown waits until the last has left; one mutex
 * guards the queue and both counters. Use comes before binding, to record the socket as it is
 * made, and WidenBacklog after.
 */
#include "ConnectionThreads.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The listening socket, as the library made it (its options callback sees it first).
std::atomic<int> g_listener{-1};

} // namespace

void ConnectionThreads::enqueue(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // m_jobs already holds the new job: with 2 threads waiting, a second queued job wakes one (2 >
    // 1), a third starts a thread (2 > 2 fails).
    if (m_waiting > m_jobs.size() - 1) {
        m_work.notify_one();
        return;
    }
    if (m_threads < kMaxThreads && !m_shutdown) {
        ++m_threads;
        std::thread([this] { Work(); }).detach();
    }
}

void ConnectionThreads::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_waiting;
        const bool woke = m_work.wait_for(lock, std::chrono::seconds(kIdleSeconds),
                                          [this] { return !m_jobs.empty() || m_shutdown; });
        --m_waiting;
        // Jobs still queued at a shutdown are run first: a thread leaves only when the queue is
        // empty.
        if (m_jobs.empty() && (m_shutdown || !woke))
            break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    --m_threads;
    m_gone.notify_all();
}

void ConnectionThreads::shutdown()
{
    std::unique_lock lock(m_mutex);
    m_shutdown = true;
    m_work.notify_all();
    m_gone.wait(lock, [this] { return m_threads == 0; });
}

void ConnectionThreads::Use(httplib::Server& server)
{
    server.new_task_queue = [] { return new ConnectionThreads; };
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_read_timeout(kReadWriteSeconds, 0);
    server.set_write_timeout(kReadWriteSeconds, 0);
    server.set_socket_options([](socket_t socket) {
        httplib::default_socket_options(socket);
        g_listener = socket;
    });
}

void ConnectionThreads::WidenBacklog()
{
    // Listening again on a listening socket only changes its backlog.
    if (const int socket = g_listener.load(); socket >= 0)
        ::listen(socket, kBacklog);
}
