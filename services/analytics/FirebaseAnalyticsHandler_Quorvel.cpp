/*
 * Awake creates the SDK object, so events can be logged before Start has run its dependency check.
 * Start ends early when offline; otherwise the check's answer arrives in a callback that either
 * registers the messaging handlers or queues a scene change. Both LogEvent forms drop the event
 * when there is no SDK object.
 */
#include "services/analytics/FirebaseAnalyticsHandler_Quorvel.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "services/analytics/AnalyticsSdkHost.h"
#include "services/hub/PluginManager.h"
#include "services/native/MainThread.h"

namespace {

std::string ReachabilityName(NetworkReachability reachability)
{
    switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the three enumerators, which is reported as offline.
    return "NotReachable";
}

} // namespace

void FirebaseAnalyticsHandler_Quorvel::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<FirebaseSdk>(settings, AnalyticsSdkHost::Folder());
}

void FirebaseAnalyticsHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    // LogEvent tests this pointer, so events arriving after destruction are dropped.
    m_sdk.reset();
}

void FirebaseAnalyticsHandler_Quorvel::Start()
{
    const NetworkReachability reachability = Application::internetReachability();
    Debug::LogError("Firebase Not Avaialble:" + ReachabilityName(reachability));
    if (reachability == NetworkReachability::NotReachable)
        return;
    Debug::LogError("Firebase Not Avaialble_1:" + ReachabilityName(reachability));
    // The answer comes on the SDK's thread: the registrations and log lines run there, the scene
    // change goes through the main-thread queue. The SDK outlives its threads.
    FirebaseSdk* sdk = m_sdk.get();
    // The callback captures the SDK pointer and not this, so it reads no member of the component
    // from the other thread.
    sdk->CheckAndFixDependenciesAsync([sdk](FirebaseSdk::DependencyStatus status) {
        if (status == FirebaseSdk::DependencyStatus::Available) {
            sdk->SetTokenReceivedHandler([](const std::string&) { Debug::Log("Received Registration Token: "); });
            sdk->SetMessageReceivedHandler([](const FirebaseSdk::Message& message) {
                Debug::Log("Received a new message from: " + message.from);
            });
            Debug::LogError("Firebase Avaialble");
            return;
        }
        Debug::LogError("Firebase Not Avaialble");
        // The hub pointer is tested when the queued call runs, not when it is queued, since the
        // hub may be gone by then.
        MainThread::Call([] {
            if (PluginManager::Instance)
                PluginManager::Instance->LoadNextScene();
        });
        Debug::LogError("Could not resolve all Firebase dependencies: " + std::string(FirebaseSdk::Name(status)));
    });
}

void FirebaseAnalyticsHandler_Quorvel::LogEvent(const std::string& eventName)
{
    if (m_sdk)
        m_sdk->LogEvent(eventName);
}

void FirebaseAnalyticsHandler_Quorvel::LogEvent(const std::string& eventName, int levelNo)
{
    if (m_sdk)
        m_sdk->LogEvent(eventName, {{"level_no", static_cast<std::int64_t>(levelNo)}});
}
