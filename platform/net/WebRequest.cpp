/*
 * Creates requests and passes them to the current engine's NetworkSystem, or fails them on the
 * spot when there is none. The outcome comes back through Finish, which stores it before calling
 * Complete, so the results are in place by then.
 */
#include "platform/net/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/net/NetworkSystem.h"

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options)
{
    return Start(std::make_shared<WebRequest>(std::move(url), std::filesystem::path(), options));
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file, Options options)
{
    return Start(std::make_shared<WebRequest>(std::move(url), std::move(file), options));
}

std::shared_ptr<WebRequest> WebRequest::Start(std::shared_ptr<WebRequest> request)
{
    NetworkSystem* network = Engine::HasCurrent() ? Engine::Current().GetSubsystem<NetworkSystem>() : nullptr;
    if (!network) {
        Outcome none;
        none.error = "no network in this run";
        request->Finish(std::move(none));
        return request;
    }
    network->Submit(request);
    return request;
}

void WebRequest::Abort()
{
    // Once done, the result stands. Otherwise this just asks for the stop, and the result stays
    // InProgress until Finish.
    if (isDone())
        return;
    if (Engine::HasCurrent())
        if (NetworkSystem* network = Engine::Current().GetSubsystem<NetworkSystem>())
            network->Abort(*this);
}

void WebRequest::Dispose()
{
    // Swapping with an empty string gives the memory back; clear() may keep the capacity.
    std::string().swap(m_body);
}

void WebRequest::Finish(Outcome outcome)
{
    if (isDone())
        return;
    m_result = outcome.result;
    m_responseCode = outcome.responseCode;
    m_error = std::move(outcome.error);
    m_body = std::move(outcome.body);
    Complete();
}
