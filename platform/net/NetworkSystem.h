#pragma once
// The network worker: one thread with a libcurl multi handle that runs every transfer of the game,
// so no request ever blocks a frame. The main thread hands it requests and, at the start of each
// frame, completes the requests whose transfers ended (and updates the others' progress).
// What it really does: HTTP and file transfers through libcurl, with time limits and cancellation.
// What it fakes: nothing; a run without this subsystem has no network at all.

#include "platform/core/EngineSubsystem.h"

#include <functional>
#include <memory>

class WebRequest;

struct NetworkSystemOptions {
    // With a stepped clock the game's time runs ahead of the wall clock. While transfers are
    // pending, each frame then lasts at least this many wall seconds, so time limits counted in
    // frames mean what they say. 0: no pacing (a real clock).
    double paceFrameSeconds = 0.0;
    // Other work that runs in wall time and paces frames as pending transfers do (an SDK's ad
    // loads, whose latency is wall time): true while there is some. Empty: none.
    std::function<bool()> otherWorkPending;
};

class NetworkSystem final : public EngineSubsystem {
public:
    using Options = NetworkSystemOptions;

    explicit NetworkSystem(Options options = {});
    ~NetworkSystem() override;
    NetworkSystem(const NetworkSystem&) = delete;
    NetworkSystem& operator=(const NetworkSystem&) = delete;

    // Main thread: queue a transfer for the worker.
    void Submit(std::shared_ptr<WebRequest> request);
    void Abort(const WebRequest& request);
    int pendingCount() const;

    // engine hooks
    void BeginFrame() override;
    void EndFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
