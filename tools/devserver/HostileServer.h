#pragma once
// The hostile answers of the fault set: a server that accepts every connection on the loopback
// port and answers whatever it was asked in a way no client should trust, so the game's limits on
// size and time are exercised over a real socket.
//   huge       a 200 answer whose body is 60 MB of junk
//   trickle    the status line and headers one byte every quarter second, never finished
//   malformed  a status line, then 60 MB of junk header lines, a kilobyte each, never ended
// Each connection is served on its own thread until the client goes away.

#include <functional>
#include <optional>
#include <string>

namespace HostileServer {

enum class Kind { Huge, Trickle, Malformed };

// The kind for a fault name, or nothing when the name is not one of the three above.
std::optional<Kind> Parse(const std::string& name);

// Listens on host:port (0: a free port), prints "listening on http://HOST:PORT" as the first line
// on standard output and serves until the process is stopped. onRequest is told the request line
// of each connection (or "(none)" when the client sent nothing readable), from the
// connection's thread.
[[noreturn]] void Serve(Kind kind, const char* host, int port, std::function<void(const std::string&)> onRequest);

} // namespace HostileServer
