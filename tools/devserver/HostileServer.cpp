/*
 * Accepts connections in an endless loop and gives each its own detached thread, which reads the
 * start of the request, reports its first line to the callback, sends the chosen bad answer and
 * closes the socket. The kind is fixed for the whole run. Answers are written through one helper
 * whose false return means the client is gone, which ends the answer early.
 */
#include "HostileServer.h"

#include "RawListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

// Size of the junk body or header, in bytes: far beyond anything the game asks for.
constexpr long long kJunkBytes = 60LL * 1000 * 1000;
// Pause between two bytes of a trickled answer.
constexpr auto kTrickleGap = std::chrono::milliseconds(250);
// A trickled answer gives up after this many bytes (about 17 minutes).
constexpr int kTrickleBytes = 4096;

// send may take just part of the data, so the loop moves on by what was taken until nothing is
// left. MSG_NOSIGNAL turns a closed connection into a failed send; without it SIGPIPE would end
// the process.
bool SendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool SendJunk(int socket, long long bytes)
{
    std::string block(64 * 1024, '\0');
    std::mt19937 random(7);
    for (char& c : block)
        c = static_cast<char>(random() % 200 + 33);  // printable and high bytes, never a line end
    while (bytes > 0) {
        // The same block is sent again and again: 60,000,000 bytes go out as 915 full blocks of
        // 65,536 and a last piece of 34,560.
        const std::size_t size = static_cast<std::size_t>(std::min<long long>(bytes, static_cast<long long>(block.size())));
        if (!SendAll(socket, block.data(), size))
            return false;
        bytes -= static_cast<long long>(size);
    }
    return true;
}

std::string RequestLine(int socket)
{
    // The request itself does not matter; its first line goes to the log.
    timeval wait{2, 0};
    // A client that connects and stays silent holds the thread for two seconds, then counts as
    // "(none)" and is still answered.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[4096];
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0)
        return "(none)";
    const std::string text(buffer, static_cast<std::size_t>(got));
    return text.substr(0, text.find("\r\n"));
}

void Answer(HostileServer::Kind kind, int socket)
{
    using Kind = HostileServer::Kind;
    switch (kind) {
    case Kind::Huge: {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                 std::to_string(kJunkBytes) + "\r\nConnection: close\r\n\r\n";
        if (SendAll(socket, head.data(), head.size()))
            SendJunk(socket, kJunkBytes);
        break;
    }
    case Kind::Trickle: {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Padding: ";
        // The fill holds no line end, so the header value never finishes; 4096 bytes at 250 ms
        // each take 1024 seconds.
        head.resize(kTrickleBytes, 'x');
        for (const char c : head) {
            if (!SendAll(socket, &c, 1))
                break;
            std::this_thread::sleep_for(kTrickleGap);
        }
        break;
    }
    case Kind::Malformed: {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        if (!SendAll(socket, head.data(), head.size()))
            break;
        // Header lines of junk, a kilobyte each, without the blank line that would end them.
        std::string line = "X-\x01\xff: ";
        line.resize(1022, '\x7f');
        // 1022 bytes and the line end make 1024, so the loop below sends 58,594 lines to a client
        // that keeps reading.
        line += "\r\n";
        for (long long sent = 0; sent < kJunkBytes; sent += static_cast<long long>(line.size()))
            if (!SendAll(socket, line.data(), line.size()))
                break;
        break;
    }
    }
}

} // namespace

std::optional<HostileServer::Kind> HostileServer::Parse(const std::string& name)
{
    if (name == "huge")
        return Kind::Huge;
    if (name == "trickle")
        return Kind::Trickle;
    if (name == "malformed")
        return Kind::Malformed;
    return std::nullopt;
}

void HostileServer::Serve(Kind kind, const char* host, int port, std::function<void(const std::string&)> onRequest)
{
    const int listener = ListenRaw(host, port);
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // onRequest is held by reference, which works because this function never returns; client
        // is copied because the loop replaces it. The callback can run on several threads at once.
        std::thread([kind, client, &onRequest] {
            const std::string line = RequestLine(client);
            if (onRequest)
                onRequest(line);
            Answer(kind, client);
            close(client);
        }).detach();
    }
}
