/*
 * Runs web requests on one worker thread and hands their results back on the main thread. Submit
 * copies what the worker needs into a Transfer and puts it in the inbox; Run picks it up and
 * drives it with the others through one curl multi handle, and EndTransfer publishes the outcome
 * to the finished list. BeginFrame collects that list and finishes the requests. Inbox, finished
 * list and stop flag sit behind one mutex, while abort and progress travel through atomics in the
 * Transfer. EndFrame can stretch frames while work is pending.
 */
#include "platform/net/NetworkSystem.h"

#include "platform/core/Debug.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/TransferLimits.h"
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Longest wait of the worker for socket activity when nothing wakes it, in milliseconds.
constexpr int kPollMilliseconds = 100;
// Redirects followed for one request.
constexpr long kMaxRedirects = 5;

} // namespace

// Belongs to both threads, field by field. The worker drives multi; while it runs, the main thread
// only wakes that handle, which curl allows from another thread.
struct NetworkSystem::Impl {
    // One transfer, shared by the main thread (request, progress) and the worker (everything else).
    struct Transfer {
        std::shared_ptr<WebRequest> request;  // main thread only
        std::string url;
        std::filesystem::path file;  // empty: keep the body in memory
        std::filesystem::path temporary;
        double timeoutSeconds = 0.0;
        long long maxBytes = 0;
        std::atomic<bool> abortRequested{false};
        std::atomic<long long> received{0};
        std::atomic<long long> expected{0};
        // worker only
        CURL* easy = nullptr;
        std::FILE* out = nullptr;
        std::string body;
        bool writeFailed = false;
        bool tooLarge = false;
        long long written = 0;
        long long headerBytes = 0;
    };

    CURLM* multi = nullptr;
    std::thread worker;
    mutable std::mutex mutex;  // guards inbox, finished, stopping
    std::vector<std::shared_ptr<Transfer>> inbox;
    std::vector<std::pair<std::shared_ptr<Transfer>, WebRequest::Outcome>> finished;
    bool stopping = false;

    // main thread only
    std::vector<std::shared_ptr<Transfer>> active;
    Options options;
    std::chrono::steady_clock::time_point lastFrameEnd = std::chrono::steady_clock::now();

    // worker only
    std::vector<std::shared_ptr<Transfer>> running;

    void Run();
    void StartTransfer(const std::shared_ptr<Transfer>& t);
    void EndTransfer(const std::shared_ptr<Transfer>& t, CURLcode code);
    void Publish(const std::shared_ptr<Transfer>& t, WebRequest::Outcome outcome);

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
};

// Counts before storing, so the chunk that crosses maxBytes is dropped whole. A short return makes
// curl end the transfer with a write error; tooLarge and writeFailed keep the real reason for
// EndTransfer.
std::size_t NetworkSystem::Impl::OnData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    t->written += static_cast<long long>(bytes);
    if (t->written > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    if (t->out) {
        if (std::fwrite(data, 1, bytes, t->out) != bytes) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->body.append(data, bytes);
    }
    return bytes;
}

std::size_t NetworkSystem::Impl::OnHeader(char*, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    t->headerBytes += static_cast<long long>(size * count);
    if (t->headerBytes > TransferLimits::kMaxHeaderBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    return size * count;
}

// Curl calls this on the worker while it performs the transfer, which makes it the place where an
// abort takes hold. A total of 0 means the length is not known.
int NetworkSystem::Impl::OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    t->received = static_cast<long long>(now);
    t->expected = static_cast<long long>(total);
    return t->abortRequested ? 1 : 0;  // non-zero stops the transfer
}

void NetworkSystem::Impl::StartTransfer(const std::shared_ptr<Transfer>& t)
{
    if (!t->file.empty()) {
        // A unique name in the target's folder, so the final rename replaces the file in one step.
        std::random_device seed;
        t->temporary = t->file;
        t->temporary += ".part-" + std::to_string(seed());
        t->out = std::fopen(t->temporary.c_str(), "wb");
        if (!t->out) {
            WebRequest::Outcome failed;
            failed.error = "cannot write " + t->temporary.string();
            Publish(t, std::move(failed));
            return;
        }
    }
    CURL* easy = curl_easy_init();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    // An announced length beyond the limit is refused before any of the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    // The progress callback is off by default; without this line neither progress nor aborts would
    // work.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets Run find the transfer again from the handle in curl's completion message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (t->timeoutSeconds > 0.0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t->timeoutSeconds * 1000.0));
    curl_multi_add_handle(multi, easy);
    // Curl holds only raw pointers to the transfer; this reference keeps it alive until Run ends
    // it.
    running.push_back(t);
}

// Turns curl's result into an outcome, settles the file and then publishes, in that order, since a
// failed rename can still change the outcome.
void NetworkSystem::Impl::EndTransfer(const std::shared_ptr<Transfer>& t, CURLcode code)
{
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;

    WebRequest::Outcome outcome;
    outcome.responseCode = status;
    // An abort wins over everything else: even if the last byte had already come, the result is
    // Aborted and a file download is thrown away.
    if (t->abortRequested) {
        outcome.result = WebRequest::Result::Aborted;
        outcome.error = "aborted";
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // Asked before the general failure, because a callback's stop reaches this point as a
        // write error.
        outcome.result = WebRequest::Result::TooLarge;
        outcome.error = t->headerBytes > TransferLimits::kMaxHeaderBytes
                            ? "headers longer than " + std::to_string(TransferLimits::kMaxHeaderBytes) + " bytes"
                            : "longer than " + std::to_string(t->maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        outcome.result = WebRequest::Result::ConnectionError;
        outcome.error = t->writeFailed ? "cannot write " + t->temporary.string() : curl_easy_strerror(code);
    } else if (status >= 400) {
        outcome.result = WebRequest::Result::ProtocolError;
        outcome.error = "HTTP/1.1 " + std::to_string(status);
    } else {
        outcome.result = WebRequest::Result::Success;
    }

    if (t->out) {
        const bool closed = std::fclose(t->out) == 0;
        t->out = nullptr;
        std::error_code ec;
        if (outcome.result == WebRequest::Result::Success && closed) {
            // Closing first flushes the buffered bytes. The target is replaced only here, so a
            // failed or aborted download leaves an older file as it was.
            std::filesystem::rename(t->temporary, t->file, ec);
            if (ec) {
                outcome.result = WebRequest::Result::ConnectionError;
                outcome.error = "cannot rename " + t->temporary.string() + ": " + ec.message();
            }
        }
        if (outcome.result != WebRequest::Result::Success || !closed)
            std::filesystem::remove(t->temporary, ec);
    } else if (outcome.result != WebRequest::Result::TooLarge) {
        // Other failures keep what came, so the text of a 404 page still reaches the request.
        outcome.body = std::move(t->body);
    }
    std::string().swap(t->body);
    Publish(t, std::move(outcome));
}

void NetworkSystem::Impl::Publish(const std::shared_ptr<Transfer>& t, WebRequest::Outcome outcome)
{
    std::lock_guard lock(mutex);
    finished.emplace_back(t, std::move(outcome));
}

// Each round takes in new transfers, lets curl move all of them, ends the completed ones and
// sleeps until something happens. A stop is noticed at the top of the next round.
void NetworkSystem::Impl::Run()
{
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
            incoming.swap(inbox);
        }
        for (const auto& t : incoming)
            StartTransfer(t);

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        while (CURLMsg* message = [&] { int left = 0; return curl_multi_info_read(multi, &left); }()) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            // Copied out now, since the message is no longer valid once EndTransfer has removed
            // the handle.
            const CURLcode code = message->data.result;
            for (std::size_t i = 0; i < running.size(); ++i) {
                if (running[i].get() != raw)
                    continue;
                std::shared_ptr<Transfer> t = running[i];
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                EndTransfer(t, code);
                break;
            }
        }
        // Wakes on socket activity, on curl_multi_wakeup, or after the limit. A wake-up sent
        // before the poll begins is not lost: the poll then returns at once.
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Reached on shutdown only. What is still running gets no outcome; its handle is freed and its
    // partial file removed.
    for (const auto& t : running) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        if (t->out) {
            std::fclose(t->out);
            std::error_code ec;
            std::filesystem::remove(t->temporary, ec);
        }
    }
    running.clear();
}

// Order matters: curl's global start-up, then the multi handle, then the thread that uses it. The
// thread holds a plain pointer to Impl, which the destructor's join keeps valid.
NetworkSystem::NetworkSystem(Options options) : m_impl(std::make_unique<Impl>())
{
    m_impl->options = options;
    CurlGlobal::Start();
    m_impl->multi = curl_multi_init();
    m_impl->worker = std::thread([impl = m_impl.get()] { impl->Run(); });
}

// The flag is set before the wake-up, so the worker sees it on its next round instead of sleeping
// out its poll. The multi handle is freed after the join, when the worker can no longer use it.
NetworkSystem::~NetworkSystem()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    curl_multi_wakeup(m_impl->multi);
    m_impl->worker.join();
    curl_multi_cleanup(m_impl->multi);
}

void NetworkSystem::Submit(std::shared_ptr<WebRequest> request)
{
    auto t = std::make_shared<Impl::Transfer>();
    t->url = request->url();
    t->file = request->downloadFile();
    t->timeoutSeconds = request->options().timeoutSeconds;
    t->maxBytes = request->options().maxBytes > 0 ? request->options().maxBytes : TransferLimits::kDefaultMaxBodyBytes;
    t->request = std::move(request);
    m_impl->active.push_back(t);
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->inbox.push_back(t);
    }
    curl_multi_wakeup(m_impl->multi);
}

// Only raises a flag: the worker ends the transfer, and the outcome arrives through a later
// BeginFrame. An outcome that was already published stands.
void NetworkSystem::Abort(const WebRequest& request)
{
    for (const auto& t : m_impl->active)
        if (t->request.get() == &request)
            t->abortRequested = true;
    curl_multi_wakeup(m_impl->multi);
}

int NetworkSystem::pendingCount() const
{
    return static_cast<int>(m_impl->active.size());
}

void NetworkSystem::BeginFrame()
{
    std::vector<std::pair<std::shared_ptr<Impl::Transfer>, WebRequest::Outcome>> done;
    {
        std::lock_guard lock(m_impl->mutex);
        // Taken in one swap, so the requests are finished without holding the lock.
        done.swap(m_impl->finished);
    }
    for (auto& [t, outcome] : done) {
        std::erase(m_impl->active, t);
        if (t->request)
            t->request->Finish(std::move(outcome));
    }
    for (const auto& t : m_impl->active) {
        const long long expected = t->expected;
        // Without a known length the progress stays as it was; 250 of 1000 bytes gives 0.25.
        if (expected > 0)
            t->request->SetProgress(static_cast<float>(static_cast<double>(t->received) / static_cast<double>(expected)));
    }
}

// With a pace of 0.016 s and the last frame ended at 1.000, a frame done at 1.005 sleeps until
// 1.016, while one done at 1.020 does not sleep.
void NetworkSystem::EndFrame()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const Options& options = m_impl->options;
    const bool waiting = !m_impl->active.empty() || (options.otherWorkPending && options.otherWorkPending());
    if (options.paceFrameSeconds > 0.0 && waiting) {
        const auto due = m_impl->lastFrameEnd + duration_cast<steady_clock::duration>(
                                                    duration<double>(m_impl->options.paceFrameSeconds));
        if (due > now)
            std::this_thread::sleep_until(due);
    }
    // Read again after the sleep, so a slow frame shifts the schedule instead of making later
    // frames catch up.
    m_impl->lastFrameEnd = steady_clock::now();
}
