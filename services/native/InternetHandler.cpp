#include "services/native/InternetHandler.h"

#include "platform/core/Time.h"
#include "platform/net/WebRequest.h"

void InternetHandler::Awake()
{
    Instance = this;
}

void InternetHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

Routine InternetHandler::CheckInternetConnection(std::function<void(bool)> callback)
{
    std::shared_ptr<WebRequest> request = WebRequest::Get(probeUrl, {.timeoutSeconds = timeOut, .maxBytes = kProbeMaxBytes});
    while (!request->isDone()) {
        if (timer > timeOut) {
            failed = true;
            break;
        }
        // Unscaled: a long frame counts in full towards the limit.
        timer += Time::unscaledDeltaTime();
        co_await NextFrame{};
    }
    // Any answer proves the connection, an error status or an overlong page too; only a transport
    // error does not.
    const WebRequest::Result result = request->result();
    const bool answered = result == WebRequest::Result::Success || result == WebRequest::Result::ProtocolError ||
                          result == WebRequest::Result::TooLarge;
    const bool connected = !failed && answered;
    if (failed)
        request->Abort();
    if (callback)
        callback(connected);
}
