#pragma once
// The door of the local service server. It listens on loopback, but any web page the player opens
// in a browser can still send it requests, so before a request is routed:
// - its Host must be the server's own loopback address and port (127.0.0.1:PORT or
//   localhost:PORT), so a page whose own name was rebound to 127.0.0.1 reaches nothing (421);
// - a state-changing request (POST, PUT, PATCH, DELETE) that carries an Origin must come from that
//   same address: a form another site posts is refused (403). Programs such as the game send no
//   Origin at all;
// - its body must say its length, within the server's limit: a chunked body (411) or a
//   compressed one (415) would be taken into memory past that limit, and a body over it (413)
//   would be read through before the answer; none of them is read.
// Account operations also need the account's session token; the games services and the social
// graph check that themselves.

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <string>

class RequestGuard {
public:
    // port: the port the server listens on, set once it is bound; maxBodyBytes: the largest body
    // a request may send.
    RequestGuard(const std::atomic<int>& port, std::size_t maxBodyBytes) : m_port(port), m_maxBodyBytes(maxBodyBytes) {}

    // Handled (with the refusal in `response`) when the request must not go further.
    httplib::Server::HandlerResponse Admit(const httplib::Request& request, httplib::Response& response) const;

private:
    // The scheme-less "host:port" a request may address, for the host names the server answers to.
    bool IsOwnHost(const std::string& hostAndPort) const;

    const std::atomic<int>& m_port;
    std::size_t m_maxBodyBytes;
};
