#pragma once
// Blocking HTTP exchanges for the worker threads of our SDKs (the analytics uploads, the games
// services): the caller's thread waits for the answer, so it must never be the main thread. Game
// code sends its own requests through WebRequest instead.

#include <string>
#include <utility>
#include <vector>

namespace HttpClient {

struct Response {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string error;  // the transport's message, or "HTTP <status>"; empty on a 2xx answer
    std::string body;

    bool ok() const { return error.empty(); }
};

// Sends body with the content type and the extra headers ("Name: value"); redirects are not
// followed (a collector answers where it was asked). timeoutSeconds bounds the whole exchange.
Response Post(const std::string& url, const std::string& body, const std::string& contentType,
              const std::vector<std::string>& headers, double timeoutSeconds);
// A GET with the extra headers, otherwise as Post. A body longer than maxBytes (when above 0)
// stops the transfer and fails the exchange with an empty body.
Response Get(const std::string& url, const std::vector<std::string>& headers, double timeoutSeconds,
             long long maxBytes = 0);

// Text as a form field or query value: letters, digits and "-_.~" as they are, every other byte
// as %XX.
std::string FormEncode(const std::string& text);

} // namespace HttpClient
