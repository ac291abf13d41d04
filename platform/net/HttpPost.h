#pragma once
// One blocking HTTP POST, for the worker threads of our SDKs (the analytics uploads): the caller's
// thread waits for the answer, so it must never be the main thread. Game code sends its own
// requests through WebRequest instead.

#include <string>
#include <utility>
#include <vector>

namespace HttpPost {

struct Response {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string error;  // the transport's message, or "HTTP <status>"; empty on a 2xx answer
    std::string body;

    bool ok() const { return error.empty(); }
};

// Sends body with the content type and the extra headers ("Name: value"); redirects are not
// followed (a collector answers where it was asked). timeoutSeconds bounds the whole exchange.
Response Send(const std::string& url, const std::string& body, const std::string& contentType,
              const std::vector<std::string>& headers, double timeoutSeconds);

} // namespace HttpPost
