#pragma once
// A plain listening socket on host:port for the faults that answer below HTTP (resets, hostile
// answers). Prints "listening on http://HOST:PORT" as the HTTP server does, so a test finds it the
// same way; a port that cannot be had ends the process.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline int ListenRaw(const char* host, int port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, host, &address.sin_addr);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0) {
        std::perror("tiltrider-devserver: cannot listen");
        std::exit(1);
    }
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("listening on http://%s:%d\n", host, ntohs(address.sin_port));
    std::fflush(stdout);
    return listener;
}
