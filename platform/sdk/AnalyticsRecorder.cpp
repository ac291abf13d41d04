#include "platform/sdk/AnalyticsRecorder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Longest pause between two upload attempts after failures, in seconds.
constexpr double kMaxBackoffSeconds = 60.0;

std::uint64_t FileSize(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

} // namespace

AnalyticsRecorder::AnalyticsRecorder(Options options) : m_options(std::move(options))
{
    std::error_code ec;
    std::filesystem::create_directories(m_options.folder, ec);
    if (ec)
        Debug::LogWarning("Analytics " + m_options.service + ": cannot create " + m_options.folder.string() + ": " +
                          ec.message());
    // With a batch size of 0 or less UploadPending would read no line and so send nothing.
    m_options.batchSize = std::max(1, m_options.batchSize);
    LoadSentOffset();
    // Started last: the worker uses the options and the offset, which LoadSentOffset sets without
    // the lock.
    m_worker = std::thread([this] { Work(); });
}

AnalyticsRecorder::~AnalyticsRecorder()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_stopUpload = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::filesystem::path AnalyticsRecorder::logFile() const
{
    return m_options.folder / (m_options.service + ".jsonl");
}

std::filesystem::path AnalyticsRecorder::sentFile() const
{
    return m_options.folder / (m_options.service + ".sent");
}

std::uint64_t AnalyticsRecorder::deliveredBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_sentOffset;
}

void AnalyticsRecorder::Record(const AnalyticsEvent& event)
{
    Debug::Log("Analytics " + m_options.service + ": " + event.name);
    std::string line = event.ToJsonLine(AnalyticsEvent::NowText());
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(line));
    }
    m_wake.notify_one();
}

void AnalyticsRecorder::Flush()
{
    std::unique_lock lock(m_mutex);
    // Each caller takes its own number and waits until the worker reaches it. If two callers hold
    // 4 and 5 and the worker picks up 5, one round releases both.
    const std::uint64_t ticket = ++m_flushRequested;
    m_wake.notify_one();
    m_done.wait(lock, [&] { return m_flushDone >= ticket; });
}

void AnalyticsRecorder::LoadSentOffset()
{
    std::ifstream in(sentFile());
    std::string text;
    in >> text;
    std::uint64_t offset = 0;
    // A missing file leaves the text empty, which from_chars rejects, so the offset becomes 0.
    // "120x" is refused too, because parsing stops before the end.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), offset);
    // A damaged count, or one past the end of the record, sends the whole record again: a
    // duplicate at the collector is better than a lost event.
    const std::uint64_t size = FileSize(logFile());
    if (ec != std::errc() || end != text.data() + text.size() || offset > size)
        offset = 0;
    // A line cut short by a crash is closed, so the next line starts on its own.
    if (size > 0) {
        std::ifstream log(logFile(), std::ios::binary);
        log.seekg(static_cast<std::streamoff>(size - 1));
        if (log.get() != '\n') {
            std::ofstream close(logFile(), std::ios::binary | std::ios::app);
            close << '\n';
        }
    }
    m_sentOffset = offset;
}

void AnalyticsRecorder::Work()
{
    const bool uploads = !m_options.collectorUrl.empty();
    // Events left undelivered by an earlier run go out at once.
    Clock::time_point nextUpload = Clock::now();
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto ready = [&] { return m_stop || !m_queue.empty() || m_flushRequested > m_flushDone; };
        if (uploads)
            m_wake.wait_until(lock, nextUpload, ready);
        else
            m_wake.wait(lock, ready);
        std::vector<std::string> lines;
        lines.swap(m_queue);
        const std::uint64_t flushTicket = m_flushRequested;
        const bool stopping = m_stop;
        const std::uint64_t sent = m_sentOffset;
        // The stop ended any upload under way; the final attempt has its own short limit.
        if (stopping)
            m_stopUpload = false;
        lock.unlock();

        Append(lines);
        if (uploads)
            m_waitingLines += static_cast<int>(lines.size());
        const bool due = Clock::now() >= nextUpload || m_waitingLines >= m_options.batchSize ||
                         flushTicket > m_flushDone || stopping;
        // At shutdown a collector that failed or was still busy with the last upload is not asked again.
        const bool worthTrying = !stopping || (!m_lastUploadFailed && !m_uploadStopped);
        if (uploads && due && worthTrying && FileSize(logFile()) > sent) {
            const bool ok = UploadPending(stopping ? kFinalUploadSeconds : 0.0);
            m_backoffSeconds = ok ? 0.0 : std::min(kMaxBackoffSeconds, std::max(m_options.intervalSeconds,
                                                                                m_backoffSeconds * 2.0));
            const double wait = ok ? m_options.intervalSeconds : m_backoffSeconds;
            nextUpload = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
            if (ok)
                m_waitingLines = 0;
        } else if (uploads && Clock::now() >= nextUpload) {
            nextUpload = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(m_options.intervalSeconds));
        }

        lock.lock();
        m_flushDone = std::max(m_flushDone, flushTicket);
        m_done.notify_all();
        if (stopping && m_queue.empty())
            return;
    }
}

void AnalyticsRecorder::Append(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    std::ofstream out(logFile(), std::ios::binary | std::ios::app);
    out << text;
    // Flushing makes a write error show in the stream state before the test below; the lines are
    // not queued again.
    out.flush();
    if (!out)
        Debug::LogWarning("Analytics " + m_options.service + ": cannot write " + logFile().string() + "; " +
                          std::to_string(lines.size()) + " events lost");
}

bool AnalyticsRecorder::UploadPending(double timeLimitSeconds)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeLimitSeconds));
    std::uint64_t offset = 0;
    {
        std::lock_guard lock(m_mutex);
        offset = m_sentOffset;
    }
    std::ifstream in(logFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<std::string> headers;
    if (!m_options.key.empty())
        headers.push_back("X-Analytics-Key: " + m_options.key);
    for (;;) {
        std::string body;
        std::uint64_t consumed = 0;
        int count = 0;
        std::string line;
        while (count < m_options.batchSize && std::getline(in, line)) {
            if (in.eof())  // no end of line: not a whole line yet
                break;
            consumed += line.size() + 1;
            // A line that is no event (a fragment left by a crash) is passed over.
            if (const JsonParseResult parsed = JsonValue::Parse(line); !parsed || !parsed.value->IsObject()) {
                Debug::LogWarning("Analytics " + m_options.service + ": a damaged line of the record is not sent");
                continue;
            }
            body += line + '\n';
            ++count;
        }
        if (consumed == 0)
            break;
        if (count > 0) {
            double timeout = m_options.timeoutSeconds;
            if (timeLimitSeconds > 0.0) {
                const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
                if (left <= 0.0)
                    return false;
                timeout = timeout > 0.0 ? std::min(timeout, left) : left;
            }
            const HttpClient::Response response =
                HttpClient::Post(m_options.collectorUrl + "/" + m_options.service, body, "application/x-ndjson", headers,
                                 timeout, m_options.maxAnswerBytes, &m_stopUpload);
            if (response.stopped) {
                m_uploadStopped = true;
                return false;
            }
            if (!response.ok()) {
                if (!m_lastUploadFailed)
                    Debug::LogWarning("Analytics " + m_options.service + ": upload failed (" + response.error +
                                      "); the events are kept for later");
                m_lastUploadFailed = true;
                return false;
            }
            if (m_lastUploadFailed)
                Debug::Log("Analytics " + m_options.service + ": uploads delivered again");
            m_lastUploadFailed = false;
        }
        offset += consumed;
        if (const AtomicFile::Result written = AtomicFile::Write(sentFile(), std::to_string(offset)); !written)
            Debug::LogWarning("Analytics " + m_options.service + ": " + written.error);
        std::lock_guard lock(m_mutex);
        m_sentOffset = offset;
        if (in.eof())
            break;
    }
    return true;
}
