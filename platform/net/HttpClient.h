#pragma once
// Blocking HTTP exchanges for the worker threads of our SDKs (the analytics uploads, the games
// services): the caller's thread waits for the answer, so it must never be the main thread. Game
// code sends its own requests through WebRequest instead.

#include "platform/net/TransferLimits.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace HttpClient {

struct Response {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string error;  // the transport's message, or "HTTP <status>"; empty on a 2xx answer
    std::string body;
    // An answer came but its body or headers passed the limit: the transfer was stopped there, the
    // body is empty and error says so.
    bool tooLarge = false;
    // The exchange was stopped through its stop flag before it ended.
    bool stopped = false;

    bool ok() const { return error.empty(); }
};

// Sends body with the content type and the extra headers ("Name: value"); redirects are not
// followed (a collector answers where it was asked). timeoutSeconds bounds the whole exchange and
// maxBytes the answer's body (in bytes): a longer one stops the transfer (Response::tooLarge).
// Setting *stop (from any thread) ends the exchange within kStopLatencySeconds (Response::stopped),
// so a worker that is told to quit never waits out a slow server.
Response Post(const std::string& url, const std::string& body, const std::string& contentType,
              const std::vector<std::string>& headers, double timeoutSeconds,
              long long maxBytes = TransferLimits::kDefaultMaxBodyBytes, const std::atomic<bool>* stop = nullptr);
// A GET with the extra headers, otherwise as Post.
Response Get(const std::string& url, const std::vector<std::string>& headers, double timeoutSeconds,
             long long maxBytes = TransferLimits::kDefaultMaxBodyBytes, const std::atomic<bool>* stop = nullptr);

// Longest time from setting an exchange's stop flag to its end, in seconds.
inline constexpr double kStopLatencySeconds = 0.05;

// Text as a form field or query value: letters, digits and "-_.~" as they are, every other byte
// as %XX.
std::string FormEncode(const std::string& text);

} // namespace HttpClient
