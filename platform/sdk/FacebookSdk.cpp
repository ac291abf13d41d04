#include "platform/sdk/FacebookSdk.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/FacebookLoginScreen.h"
#include "platform/serialization/JsonValue.h"

#include <cctype>
#include <cstdio>

namespace {

using HttpClient::FormEncode;

std::string Form(const std::map<std::string, std::string>& fields)
{
    std::string out;
    // The map yields its fields in key order, so {link: x, mode: web} gives "link=x&mode=web"; an
    // empty map gives an empty body.
    for (const auto& [name, value] : fields)
        out += (out.empty() ? "" : "&") + FormEncode(name) + "=" + FormEncode(value);
    return out;
}

// A graph query stays under the graph: a relative path with its query string, no way up, no
// scheme, no spaces or control characters.
bool IsGraphQuery(const std::string& query)
{
    // Both substrings are refused anywhere, even inside a parameter's value: "me?x=a..b" fails
    // too.
    if (query.empty() || query.find("..") != std::string::npos || query.find("://") != std::string::npos)
        return false;
    // The unsigned type matters: bytes from 0x80 up would be negative as a signed char. Non-ASCII
    // text must therefore arrive percent-encoded. A '#' is refused because it would start a URL
    // fragment.
    for (const unsigned char c : query)
        if (c <= 0x20 || c >= 0x7f || c == '#' || c == '\\')
            return false;
    return true;
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ",") + part;
    return out;
}

} // namespace

FacebookSdk::FacebookSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder, SocialSettings social)
    : m_appId(settings.facebookAppId),
      m_social(std::move(social)),
      m_recorder(std::make_unique<AnalyticsRecorder>(AnalyticsRecorder::Options{
          .service = "facebook",
          .folder = folder,
          .collectorUrl = settings.collectorUrl,
          .key = settings.facebookAppId,
          .batchSize = settings.uploadBatchSize,
          .intervalSeconds = settings.uploadIntervalSeconds,
          .timeoutSeconds = settings.uploadTimeoutSeconds})),
      m_windowLink(std::make_shared<WindowLink>(WindowLink{this}))
{
}

FacebookSdk::~FacebookSdk()
{
    // Cleared before anything else, so a login window that is still open finds no SDK when it is
    // answered and does nothing. The worker then stops while the members its jobs use still exist.
    m_windowLink->sdk = nullptr;
    m_worker.Stop();
}

bool FacebookSdk::Init()
{
    if (m_appId.empty()) {
        Debug::LogWarning("Social network SDK: no application id in the settings, not initialised");
        return false;
    }
    m_initialized = true;
    return true;
}

void FacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                              const std::map<std::string, int>& parameters)
{
    if (!m_initialized) {
        Debug::LogWarning("Social network SDK: not initialised, app event " + name + " dropped");
        return;
    }
    AnalyticsEvent event = AnalyticsEvent::Make(name, {}, {}, valueToSum);
    // The parameters are appended in key order; an absent valueToSum stays absent rather than
    // becoming zero.
    for (const auto& [key, value] : parameters)
        event.parameters.push_back({key, value});
    m_recorder->Record(event);
}

void FacebookSdk::ActivateApp()
{
    // Unlike LogAppEvent, this drops the event without a warning when Init has not succeeded.
    if (m_initialized)
        m_recorder->Record(AnalyticsEvent::Make("fb_mobile_activate_app"));
}

// ---- the worker and the completions

int FacebookSdk::pendingCount() const
{
    return m_worker.pendingCount();
}

void FacebookSdk::Submit(Job work, bool counted)
{
    // Pass counted as false only for work already counted through CountPending, as the login
    // behind a window is.
    m_worker.Submit(std::move(work), counted);
}

void FacebookSdk::Post(std::function<void()> completion)
{
    m_worker.Post(std::move(completion));
}

void FacebookSdk::DispatchCompletions()
{
    m_worker.Dispatch();
}

FacebookSdk::GraphResult FacebookSdk::Exchange(const std::string& path, HttpMethod method, const std::string& form,
                                               const std::string& token) const
{
    if (m_social.graphUrl.empty())
        return {"no social network server in the settings", {}};
    std::vector<std::string> headers;
    if (!token.empty())
        headers.push_back("Authorization: Bearer " + token);
    const std::string url = m_social.graphUrl + "/" + path;
    const HttpClient::Response response =
        method == HttpMethod::POST
            ? HttpClient::Post(url, form, "application/x-www-form-urlencoded", headers, m_social.timeoutSeconds,
                               TransferLimits::kDefaultMaxBodyBytes, m_worker.stopFlag())
            : HttpClient::Get(url, headers, m_social.timeoutSeconds, TransferLimits::kDefaultMaxBodyBytes,
                              m_worker.stopFlag());
    return {response.error, response.body};
}

// ---- login

void FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const LoginAnswer&)> done)
{
    if (m_loginUnderWay) {
        // The refusal also goes through the worker, so done runs in a later dispatch and not
        // inside this call. It leaves m_loginUnderWay alone, since the flag belongs to the first
        // login.
        Submit([this, done] { Post([done] { if (done) done({LoginResult::Failed, "a login is under way", {}}); }); });
        return;
    }
    m_loginUnderWay = true;
    const std::string asked = Join(permissions);
    if (m_social.consent == "accept") {
        SendLogin(asked, std::move(done), true);
        return;
    }
    if (m_social.consent == "cancel") {
        // Cancelling only ends the attempt: an earlier login's token, user id and m_loggedIn stay
        // as they were, whereas a failed login clears them.
        Submit([this, done] { Post([this, done] { m_loginUnderWay = false; if (done) done({LoginResult::Cancelled, {}, {}}); }); });
        return;
    }
    // The player answers the window; until then the login counts as pending.
    m_worker.CountPending();
    // The window can outlive the SDK, so its callback holds a weak handle instead of this. Both
    // the expired handle and the cleared sdk pointer are checked before use.
    std::weak_ptr<WindowLink> link = m_windowLink;
    FacebookLoginScreen::Show(Application::productName(), permissions, [link, asked, done](bool accepted) {
        const std::shared_ptr<WindowLink> alive = link.lock();
        if (!alive || !alive->sdk)
            return;
        FacebookSdk* sdk = alive->sdk;
        if (accepted) {
            // Not counted again: CountPending has already counted this login, and a second count
            // would make pendingCount one too high.
            sdk->SendLogin(asked, done, false);
            return;
        }
        // No request is needed, so the completion is posted directly, without a job.
        sdk->Post([sdk, done] {
            sdk->m_loginUnderWay = false;
            if (done)
                done({LoginResult::Cancelled, {}, {}});
        });
    });
}

void FacebookSdk::SendLogin(std::string permissions, std::function<void(const LoginAnswer&)> done, bool counted)
{
    auto send = [this, permissions, done] {
        const GraphResult answer =
            Exchange("login", HttpMethod::POST, Form({{"app_id", m_appId}, {"permissions", permissions}}), {});
        // Starts as a failure carrying the exchange's error, so only a complete answer below can
        // turn it into a success.
        LoginAnswer login{LoginResult::Failed, answer.error, {}};
        std::string userId;
        if (answer.ok()) {
            const JsonParseResult parsed = JsonValue::Parse(answer.rawResult);
            const JsonValue* token = parsed ? parsed.value->Find("access_token") : nullptr;
            const JsonValue* user = parsed ? parsed.value->Find("user_id") : nullptr;
            const JsonValue* granted = parsed ? parsed.value->Find("granted") : nullptr;
            // A login needs a non-empty string token and a string user_id. A missing or non-string
            // "granted" still succeeds, with empty grantedPermissions.
            if (token && token->IsString() && !token->AsString().empty() && user && user->IsString()) {
                m_token = token->AsString();
                userId = user->AsString();
                login = {LoginResult::LoggedIn, {}, granted && granted->IsString() ? granted->AsString() : std::string()};
            } else {
                login.error = "the login's answer has no token";
            }
        }
        // A failed attempt also ends an earlier session, matching the completion below, which sets
        // m_loggedIn to false and empties m_userId.
        if (login.result != LoginResult::LoggedIn)
            m_token.clear();
        Debug::Log("Social network SDK: login " +
                   std::string(login.result == LoginResult::LoggedIn ? "succeeded" : "failed (" + login.error + ")"));
        // The main-thread fields are set before done runs, so done sees the new state and may
        // start another login. userId travels separately because LoginAnswer has no field for it.
        Post([this, login, userId, done] {
            m_loginUnderWay = false;
            m_loggedIn = login.result == LoginResult::LoggedIn;
            m_userId = m_loggedIn ? userId : std::string();
            if (done)
                done(login);
        });
    };
    Submit(std::move(send), counted);
}

void FacebookSdk::LogOut()
{
    m_loggedIn = false;
    m_userId.clear();
    // The main thread sees the logout at once, but the token goes in queue order: requests queued
    // earlier still use it, later ones answer "not logged in". The empty completion lets the
    // pending count settle.
    Submit([this] { m_token.clear(); Post([] {}); });
}

// ---- graph and share

void FacebookSdk::API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> done,
                      std::map<std::string, std::string> form, const std::string& appToken)
{
    if (!IsGraphQuery(query)) {
        Submit([this, query, done] {
            Post([query, done] { if (done) done({"not a graph query: " + query, {}}); });
        });
        return;
    }
    // Drops one leading slash, so "/me?fields=name" and "me?fields=name" both become
    // "graph/me?fields=name". front() is valid because IsGraphQuery has refused an empty query.
    const std::string path = query.front() == '/' ? query.substr(1) : query;
    Submit([this, path, method, done, form = std::move(form), appToken] {
        // m_token is read when the job runs, not when API is called, so a request queued behind a
        // login's job uses the token that login obtained.
        const std::string& token = appToken.empty() ? m_token : appToken;
        const GraphResult result = token.empty() ? GraphResult{"not logged in", {}}
                                                 : Exchange("graph/" + path, method, Form(form), token);
        // Only the path is logged: "me?fields=name" appears as "me". Without a '?', find gives
        // npos and substr keeps the whole path.
        if (!result.ok())
            Debug::Log("Social network SDK: graph request " + path.substr(0, path.find('?')) + " failed: " + result.error);
        Post([result, done] {
            if (done)
                done(result);
        });
    });
}

void FacebookSdk::ShareLink(const std::string& link, std::function<void(bool shared)> done)
{
    // Taken at the call, on the main thread, so a later SetShareDialogMode does not alter a share
    // already queued. Automatic is sent as "native".
    const std::string mode = m_shareMode == ShareDialogMode::Web ? "web" : "native";
    Submit([this, link, mode, done] {
        const GraphResult result = m_token.empty() ? GraphResult{"not logged in", {}}
                                                   : Exchange("share", HttpMethod::POST, Form({{"link", link}, {"mode", mode}}), m_token);
        Debug::Log("Social network SDK: share " + std::string(result.ok() ? "recorded" : "failed: " + result.error));
        // done learns only success or failure; the reason goes to the log alone.
        Post([ok = result.ok(), done] {
            if (done)
                done(ok);
        });
    });
}
