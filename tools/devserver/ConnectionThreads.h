#pragma once
// How the local service server takes its connections: each connection gets a thread of its own
// (up to kMaxThreads at once; beyond that they wait in line), so a client that is slow to send or
// to read, or a crowd of idle connections, never holds up an answer to another client. A thread
// left without work goes after kIdleSeconds. Listen() widens the listen backlog from the HTTP
// library's 5 to kBacklog, so a burst of connections is not turned away before it is accepted.
//
// The HTTP library's own limits go with it: an idle keep-alive connection is closed after
// kKeepAliveSeconds, a read or write that stalls for kReadWriteSeconds ends the connection.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class ConnectionThreads : public httplib::TaskQueue {
public:
    static constexpr std::size_t kMaxThreads = 256;
    static constexpr int kIdleSeconds = 30;
    static constexpr int kBacklog = 256;
    static constexpr int kKeepAliveSeconds = 3;
    static constexpr int kReadWriteSeconds = 5;

    ConnectionThreads() = default;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void enqueue(std::function<void()> job) override;
    // Lets the threads finish what they hold and waits for them.
    void shutdown() override;

    // Sets the server up to take its connections this way (the task queue, the time limits and
    // the listening socket's options); call before binding.
    static void Use(httplib::Server& server);
    // Widens the backlog of the socket the server bound; call after binding.
    static void WidenBacklog();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_gone;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_threads = 0;
    std::size_t m_waiting = 0;  // threads waiting for a job
    bool m_shutdown = false;
};
