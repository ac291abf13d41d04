#pragma once
// One HTTP GET, for its text or bytes or into a file, as game code sees it. The transfer runs on
// the network worker (NetworkSystem); the request completes on the main thread, in the first frame
// after the transfer ended, so a routine can simply wait for it:
//
//     std::shared_ptr<WebRequest> request = WebRequest::Get(url, {.timeoutSeconds = 10.0});
//     co_await request;
//     if (request->result() == WebRequest::Result::Success) Use(request->text());
//
// Without a network worker in the engine (tests of the engine alone) every request fails at once
// with a connection error. A download is written to a temporary name beside the target and renamed
// over it only when the whole body arrived with a success status, so a broken download never
// replaces a good file. No answer is taken beyond the request's size limit (Options::maxBytes).

#include "platform/core/AsyncOperation.h"
#include "platform/net/TransferLimits.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct WebRequestOptions {
    double timeoutSeconds = 0.0;  // whole transfer; 0 for no limit
    // Largest body accepted, in bytes (in memory, or the file of a download); a longer answer stops
    // the transfer there and the request ends with Result::TooLarge. Every request has one.
    long long maxBytes = TransferLimits::kDefaultMaxBodyBytes;
};

class WebRequest final : public AsyncOperation {
public:
    using Options = WebRequestOptions;

    enum class Result {
        InProgress,
        Success,
        ConnectionError,  // no answer: refused, reset, name not found, timed out
        ProtocolError,    // an answer with an HTTP error status (400 and above)
        Aborted,          // cancelled by the game
        TooLarge,         // an answer came, but its body (or headers) passed the limit; nothing of it is kept
    };

    static std::shared_ptr<WebRequest> Get(std::string url, Options options = {});
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file, Options options = {});

    const std::string& url() const { return m_url; }
    const std::filesystem::path& downloadFile() const { return m_file; }
    Result result() const { return m_result; }
    bool succeeded() const { return m_result == Result::Success; }
    // 0 until an answer arrived.
    long responseCode() const { return m_responseCode; }
    // The transport's or the status's message; empty on success.
    const std::string& error() const { return m_error; }
    // The body (not kept for downloads into a file).
    const std::string& text() const { return m_body; }
    std::vector<std::uint8_t> bytes() const { return {m_body.begin(), m_body.end()}; }

    // Stops the transfer; the request completes with Result::Aborted on the next frame.
    void Abort();
    // Releases the body once the caller has taken it.
    void Dispose();

    // the network worker's side
    struct Outcome {
        Result result = Result::ConnectionError;
        long responseCode = 0;
        std::string error;
        std::string body;
    };
    void Finish(Outcome outcome);
    Options options() const { return m_options; }

    WebRequest(std::string url, std::filesystem::path file, Options options)
        : m_url(std::move(url)), m_file(std::move(file)), m_options(options) {}

private:
    static std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> request);

    std::string m_url;
    std::filesystem::path m_file;
    Options m_options;
    Result m_result = Result::InProgress;
    long m_responseCode = 0;
    std::string m_error;
    std::string m_body;
};
