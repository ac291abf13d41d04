/*
 * Passes analytics events to the recorder, and runs the dependency check's answer and the token
 * delivery on threads of their own. Spawn keeps those threads in m_threads, and the destructor
 * joins them before any member goes. Callbacks run on these threads, so they may call back into
 * the SDK; m_mutex guards the thread list and the message handler for that case.
 */
#include "platform/sdk/FirebaseSdk.h"

#include <array>
#include <random>

namespace {

// The order must follow DependencyStatus, because the index is cast both ways: Name turns a status
// into an index, and the forced setting turns an index into a status.
constexpr std::array<std::string_view, 8> kStatusNames = {
    "Available",          "UnavailableDisabled",      "UnavailableInvalid", "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther",
};

std::string RandomToken()
{
    std::random_device device;
    std::string token;
    // One device read per hex digit, 32 in all; each token delivery draws a new token.
    for (int i = 0; i < 32; ++i)
        token += "0123456789abcdef"[device() % 16];
    return token;
}

} // namespace

std::string_view FirebaseSdk::Name(DependencyStatus status)
{
    return kStatusNames[static_cast<std::size_t>(status)];
}

FirebaseSdk::FirebaseSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder)
    : m_settings(settings),
      m_recorder(std::make_unique<AnalyticsRecorder>(AnalyticsRecorder::Options{
          .service = "firebase",
          .folder = folder,
          .collectorUrl = settings.collectorUrl,
          .key = settings.firebaseApiKey,
          .batchSize = settings.uploadBatchSize,
          .intervalSeconds = settings.uploadIntervalSeconds,
          .timeoutSeconds = settings.uploadTimeoutSeconds}))
{
}

FirebaseSdk::~FirebaseSdk()
{
    // A thread may start another (the check registers the token handler), so take them one by one.
    for (;;) {
        std::thread thread;
        {
            // The lock covers only the removal. Joining under it would deadlock with a callback
            // waiting in Spawn or SetMessageReceivedHandler.
            std::lock_guard lock(m_mutex);
            if (m_threads.empty())
                break;
            thread = std::move(m_threads.back());
            m_threads.pop_back();
        }
        thread.join();
    }
}

void FirebaseSdk::Spawn(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_threads.emplace_back(std::move(work));
}

void FirebaseSdk::LogEvent(const std::string& name)
{
    m_recorder->Record(AnalyticsEvent::Make(name));
}

void FirebaseSdk::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters)
{
    m_recorder->Record(AnalyticsEvent::Make(name, std::move(parameters)));
}

void FirebaseSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done)
{
    DependencyStatus status = DependencyStatus::Available;
    // A forced status wins over the project settings, even when those are empty.
    // "UnavailableUpdating" matches index 5 and gives that status; an unknown name stays
    // UnavailableOther.
    if (!m_settings.firebaseDependencyStatus.empty()) {
        status = DependencyStatus::UnavailableOther;
        for (std::size_t i = 0; i < kStatusNames.size(); ++i)
            if (kStatusNames[i] == m_settings.firebaseDependencyStatus)
                status = static_cast<DependencyStatus>(i);
    } else if (m_settings.firebaseProjectId.empty() || m_settings.firebaseAppId.empty() ||
               m_settings.firebaseApiKey.empty()) {
        status = DependencyStatus::UnavailableMissing;
    }
    // The status is already decided on the caller's thread; only done runs on the new one.
    Spawn([status, done = std::move(done)] {
        if (done)
            done(status);
    });
}

void FirebaseSdk::SetTokenReceivedHandler(TokenHandler handler)
{
    m_tokenHandlerSet = true;
    Spawn([handler = std::move(handler)] {
        if (handler)
            handler(RandomToken());
    });
}

void FirebaseSdk::SetMessageReceivedHandler(MessageHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_messageHandler = std::move(handler);
    m_messageHandlerSet = true;
}
