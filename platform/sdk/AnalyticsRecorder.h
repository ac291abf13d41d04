#pragma once
// The delivery side that our four analytics SDKs share, one recorder per service. Recording is
// fire and forget: the caller's thread only builds the event's line and queues it. A worker
// thread appends every line to <folder>/<service>.jsonl, the service's full record, and, when a
// collector is set, posts the lines not delivered yet in batches to <collector>/<service>
// (JSON lines, the service's key in the header "X-Analytics-Key"). How far the record has been
// delivered is kept in <folder>/<service>.sent (a byte offset, replaced atomically), so events
// that could not be delivered are sent on a later run. A failed upload is tried again after the
// upload interval, doubled after each failure up to a minute. Each event recorded writes the info
// line "Analytics <service>: <event name>" to the log.
// What it really does: the files, the HTTP uploads, the retries. What it fakes: nothing.

#include "platform/sdk/AnalyticsEvent.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AnalyticsRecorder {
public:
    struct Options {
        std::string service;           // file and collector name: "firebase", "appsflyer", ...
        std::filesystem::path folder;  // <data>/analytics
        std::string collectorUrl;      // empty: no uploads
        std::string key;               // sent with each upload; empty: no header
        int batchSize = 50;
        double intervalSeconds = 5.0;
        double timeoutSeconds = 5.0;
        long long maxAnswerBytes = 4 * 1024;  // the collector's answer ("stored 50"), in bytes
    };

    // The last upload attempt at shutdown may take this long, in seconds; what it does not
    // deliver stays in the record for the next run.
    static constexpr double kFinalUploadSeconds = 0.2;

    explicit AnalyticsRecorder(Options options);
    // Writes what is still queued, stops an upload under way and, with a collector that answered
    // its last upload, makes one last attempt of at most kFinalUploadSeconds: quitting never waits
    // for a slow or failing collector.
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // Any thread: queue the event. Never waits for the disk or the network.
    void Record(const AnalyticsEvent& event);
    // Blocks until every event recorded so far is in the file and, with a collector, an upload
    // of what was waiting has been tried. For shutdown paths and tests.
    void Flush();

    std::filesystem::path logFile() const;
    std::filesystem::path sentFile() const;
    // Bytes of the record delivered to the collector (as the worker last wrote them).
    std::uint64_t deliveredBytes() const;

private:
    using Clock = std::chrono::steady_clock;

    void Work();
    void Append(const std::vector<std::string>& lines);
    // Posts the undelivered lines batch by batch, within timeLimitSeconds in all (0: each post
    // has the options' time limit); false when an upload failed or was stopped.
    bool UploadPending(double timeLimitSeconds = 0.0);
    void LoadSentOffset();

    Options m_options;

    mutable std::mutex m_mutex;  // guards everything up to m_worker
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::string> m_queue;
    std::uint64_t m_flushRequested = 0;
    std::uint64_t m_flushDone = 0;
    bool m_stop = false;
    std::uint64_t m_sentOffset = 0;
    // Set with m_stop: ends the upload under way. Cleared by the worker for its final attempt.
    std::atomic<bool> m_stopUpload{false};

    // worker only
    int m_waitingLines = 0;  // appended since the last upload
    bool m_lastUploadFailed = false;
    bool m_uploadStopped = false;  // an upload was cut short by the shutdown
    double m_backoffSeconds = 0.0;
    std::thread m_worker;
};
