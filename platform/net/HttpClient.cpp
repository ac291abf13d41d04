/*
 * Performs one blocking HTTP exchange per call, on a curl handle of its own. Post and Get both
 * lead to Exchange, which sets up the handle, lets Perform run it and turns the result into a
 * Response. While the transfer runs, curl passes what arrives to OnHeader and OnData, which share
 * a Sink on Exchange's stack and break off the transfer once a limit is passed. Apart from curl's
 * global start-up, calls share no state here.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlGlobal.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>

namespace {

// The answer being received, and the most its body may grow to.
struct Sink {
    std::string* body;
    long long maxBytes;
    long long headerBytes = 0;
    bool tooLong = false;
};

// Checks the size before appending, so the body never grows past maxBytes: with a limit of 10 and
// 8 bytes held, 2 more fit, while 3 more would make 11 and end the transfer. Curl takes a return
// value other than the byte count as a write error.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    if (static_cast<long long>(sink.body->size() + size * count) > sink.maxBytes) {
        sink.tooLong = true;
        return 0;  // stops the transfer
    }
    sink.body->append(data, size * count);
    return size * count;
}

std::size_t OnHeader(char*, std::size_t size, std::size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    sink.headerBytes += static_cast<long long>(size * count);
    if (sink.headerBytes > TransferLimits::kMaxHeaderBytes) {
        sink.tooLong = true;
        return 0;  // stops the transfer
    }
    return size * count;
}

} // namespace

namespace {

// Runs the transfer to its end, or until *stop is set (then `stopped`): a multi handle that is
// polled in short steps, where curl_easy_perform could only be interrupted at its own pace.
CURLcode Perform(CURL* easy, const std::atomic<bool>* stop, bool& stopped)
{
    if (!stop)
        return curl_easy_perform(easy);
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    code = message->data.result;
            break;
        }
        // Looked at only after the check for completion, so an exchange that ended in this same
        // step keeps its real result.
        if (stop->load()) {
            stopped = true;
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns early on socket activity and otherwise after 50 ms, so an idle connection does
        // not delay the next look at the flag.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(HttpClient::kStopLatencySeconds * 1000.0), nullptr);
    }
    // The easy handle lives on: Exchange still reads the status from it and frees it.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return code;
}

// One exchange; body is null for a GET.
HttpClient::Response Exchange(const std::string& url, const std::string* body, const std::string& contentType,
                              const std::vector<std::string>& headers, double timeoutSeconds, long long maxBytes,
                              const std::atomic<bool>* stop)
{
    HttpClient::Response response;
    if (maxBytes <= 0)
        maxBytes = TransferLimits::kDefaultMaxBodyBytes;
    Sink sink{&response.body, maxBytes};
    CurlGlobal::Start();
    CURL* easy = curl_easy_init();
    if (!easy) {
        response.error = "cannot start a transfer";
        return response;
    }
    curl_slist* list = nullptr;
    if (body)
        list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
    for (const std::string& header : headers)
        list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy these bytes; the caller's string outlives the transfer because the
        // call blocks. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    if (list)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    // An announced length beyond the limit is refused before any of the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    if (timeoutSeconds > 0.0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0));
    const CURLcode code = Perform(easy, stop, response.stopped);
    // A callback that broke off the transfer shows up in code as a mere write error, so the flag
    // in the sink is asked first.
    if (sink.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        response.tooLarge = true;
        response.error = sink.headerBytes > TransferLimits::kMaxHeaderBytes
                             ? "headers longer than " + std::to_string(TransferLimits::kMaxHeaderBytes) + " bytes"
                             : "body larger than " + std::to_string(maxBytes) + " bytes";
        std::string().swap(response.body);
    } else if (response.stopped) {
        response.error = "stopped";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else {
        // Read only after a completed transfer, so status stays 0 for the failures above.
        // Redirects are not followed, so a 302 ends up as an error too.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status < 200 || response.status >= 300)
            response.error = "HTTP " + std::to_string(response.status);
    }
    // The header list has to live until the transfer is over, as curl uses it without a copy.
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    return response;
}

} // namespace

HttpClient::Response HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                      const std::vector<std::string>& headers, double timeoutSeconds,
                                      long long maxBytes, const std::atomic<bool>* stop)
{
    return Exchange(url, &body, contentType, headers, timeoutSeconds, maxBytes, stop);
}

HttpClient::Response HttpClient::Get(const std::string& url, const std::vector<std::string>& headers, double timeoutSeconds,
                                     long long maxBytes, const std::atomic<bool>* stop)
{
    return Exchange(url, nullptr, {}, headers, timeoutSeconds, maxBytes, stop);
}

std::string HttpClient::FormEncode(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator; a space becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}
