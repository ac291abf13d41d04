#pragma once
// The app-analytics and push-messaging SDK, done for a desktop. Events are logged fire and forget
// (AnalyticsRecorder, service "firebase"); the dependency check answers asynchronously on a thread
// of its own; messaging hands its registration token to the token handler on that thread.
// What it really does: records and uploads every event with its parameters; checks that the
// project settings (project id, application id, API key) are all set, or answers the status the
// settings force. What it fakes: no push message ever arrives on a desktop, so the message
// handler is only kept; the registration token is a random one for the run.

#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/AnalyticsSettings.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class FirebaseSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    static std::string_view Name(DependencyStatus status);

    struct Message {
        std::string from;
        std::string body;
    };
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const Message&)>;

    FirebaseSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder);
    // Waits for a dependency check still running, then stops the recorder.
    ~FirebaseSdk();

    // analytics: the event with no parameters, or with these
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    // The check runs on its own thread and calls `done` there.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    // messaging; the token handler receives the run's token on a worker thread
    void SetTokenReceivedHandler(TokenHandler handler);
    void SetMessageReceivedHandler(MessageHandler handler);
    bool messagingHandlersRegistered() const { return m_tokenHandlerSet && m_messageHandlerSet; }

    AnalyticsRecorder& recorder() { return *m_recorder; }

private:
    void Spawn(std::function<void()> work);

    AnalyticsSettings m_settings;
    std::atomic<bool> m_tokenHandlerSet{false};
    std::atomic<bool> m_messageHandlerSet{false};
    std::mutex m_mutex;  // guards the two below: registrations may come from the check's thread
    MessageHandler m_messageHandler;
    std::vector<std::thread> m_threads;  // the check and the token delivery; joined at the end
    std::unique_ptr<AnalyticsRecorder> m_recorder;
};
