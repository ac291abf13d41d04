#pragma once
// The one-time connectivity probe of the start-up: a GET of a known page, reported as online
// when it answers within the time limit, offline on an error or after the limit.

#include "platform/core/Component.h"

#include <functional>
#include <string>

class InternetHandler : public Component {
public:
    static inline InternetHandler* Instance = nullptr;

    // scene data
    std::string probeUrl;  // build setting: the page fetched
    float timeOut = 10.0f;  // seconds
    // Largest probe page taken, in bytes; only the answer's arrival matters, so a longer page is
    // cut off there and still counts as an answer.
    static constexpr long long kProbeMaxBytes = 16 * 1024;

    // state
    float timer = 0.0f;  // seconds waited so far; not reset between probes
    bool failed = false;

    // A routine for the caller to start: probes, then calls callback(isConnected) once.
    Routine CheckInternetConnection(std::function<void(bool)> callback);

    // engine hooks
    void Awake() override;
    void OnDestroy() override;
};
