/*
 * Runs the friends screen as a chain: a sign-in leads to the app-request load, whose answer, good
 * or bad, leads to the friends load, whose success raises OnFacebookFriendsLoaded. Gifts are
 * claimed with keys kept in the preferences, so a claim outlasts a lost answer. Graph callbacks
 * that touch the handler hold a Handle to it, because the screen can be gone when the answer
 * arrives. Each graph call first asks LoggedInSdk, so nothing is sent without a login.
 */
#include "services/social/FacebookRequestFriendsHandler.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/PreferenceStore.h"
#include "platform/serialization/JsonValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/hub/PluginManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/social/FacebookFriendsHandler.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/LoginHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>

namespace {

void Toast(std::string_view text)
{
    // Until the game has its language table the toasts are in English.
    if (PluginManager::Instance)
        PluginManager::Instance->ShowToast(std::string(text));
}

// Ids from the graph's answers go into request paths: only their plain characters.
bool PlainId(const std::string& id)
{
    // "1234_5678" passes, while "", "me" and "12/34" do not. The empty test is needed because
    // all_of is true for an empty range, and the unsigned char keeps isdigit defined for bytes
    // above 127.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || c == '_'; });
}

FacebookSdk* LoggedInSdk()
{
    FacebookHandler_Quorvel* handler = FacebookHandler_Quorvel::Instance;
    FacebookSdk* sdk = handler ? handler->sdk() : nullptr;
    // The user id is checked too, as it begins the request paths built below. Callers get the same
    // null for no handler, no SDK, no session and an odd id, so one test is enough.
    return sdk && sdk->IsLoggedIn() && PlainId(sdk->userId()) ? sdk : nullptr;
}

// A new claim key: 128 random bits as hex.
std::string NewClaimKey()
{
    std::random_device random;
    std::string key;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Zero-padding makes each part eight digits, so 0x2a becomes "0000002a" and the key has 32
        // characters; the ninth byte is the terminator. Hex digits contain neither "=" nor a line
        // break, which the format of the kept claims relies on.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        key += part;
    }
    return key;
}

} // namespace

void FacebookRequestFriendsHandler::Awake()
{
    Instance = this;
}

void FacebookRequestFriendsHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void FacebookRequestFriendsHandler::OnEnable()
{
    // The first two listeners capture this and the events are static, so OnDisable has to remove
    // them by these tokens; otherwise an event could call a handler that no longer exists.
    m_authenticated = LoginHandler::Authenticated.AddListener([this] { OnAuthenticated(); });
    m_failed = LoginHandler::AuthenticateFailed.AddListener([this] {
        if (m_FacebookLoginButton)
            m_FacebookLoginButton->SetActive(false);
        // A cancel was the player's own choice and shows no message. Without a social handler
        // there is no cancel to read, so the failure is shown.
        const FacebookHandler_Quorvel* social = FacebookHandler_Quorvel::Instance;
        if (!social || !social->loginCancelled)
            OnFriendsUnreachable();
    });
    m_name = LoginHandler::LoadName.AddListener([](const std::string& name) { Debug::LogError(name); });
}

void FacebookRequestFriendsHandler::OnDisable()
{
    LoginHandler::Authenticated.RemoveListener(m_authenticated);
    LoginHandler::AuthenticateFailed.RemoveListener(m_failed);
    LoginHandler::LoadName.RemoveListener(m_name);
}

void FacebookRequestFriendsHandler::Start()
{
    // With a session still open, the social handler reports success inside its Login call, so the
    // listeners from OnEnable have to be in place by now.
    if (LoginHandler::getAuthenticatedType() == static_cast<int>(LoginHandler::LoginType::FACEBOOK) && LoginHandler::Instance)
        LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
    // The list is looked up at each change of the toggle, so it need not exist yet when the
    // listener is added.
    if (SelectAll)
        SelectAll->onValueChanged.AddListener([](bool on) {
            if (FacebookFriendsHandler::Instance)
                FacebookFriendsHandler::Instance->SetAllSelected(on);
        });
}

void FacebookRequestFriendsHandler::OnAuthenticated()
{
    if (m_FacebookLoginButton)
        m_FacebookLoginButton->SetActive(false);
    if (m_FacebookRequestButton)
        m_FacebookRequestButton->SetActive(true);
    GetAllAppRequests();
}

void FacebookRequestFriendsHandler::LoginButton()
{
    if (LoginHandler::Instance)
        LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::RequestButton()
{
    GetAllAppRequests();
}

void FacebookRequestFriendsHandler::DivideAppRequestByFriend(const ::AppRequests& appRequests)
{
    // Stored first, because AskKeptClaimsAgain later compares the kept claims with this member.
    // The groups below are only added to: a caller that wants a fresh grouping clears
    // AppRequestsByFriend beforehand, as GetAllAppRequests does, or the same list given twice is
    // grouped twice.
    AppRequests = appRequests;
    for (const AppRequest& request : AppRequests.data) {
        // The sender gets an entry even when the request's data is of no known kind; such a
        // request then joins none of the three groups.
        AppRequestsAskGet& entry = AppRequestsByFriend[request.from.id];
        if (request.data.empty())
            entry.empty.push_back(request);
        else if (request.data == kAsk)
            entry.asks.push_back(request);
        else if (request.data == kGive)
            entry.gives.push_back(request);
    }
}

void FacebookRequestFriendsHandler::OnFriendSelected(const std::string& userID, bool selected)
{
    // With 7, 9, 7 selected, turning 7 off leaves 9, 7. Turning off an id that is not selected
    // changes nothing.
    if (selected) {
        selectedFriends.push_back(userID);
    } else if (const auto it = std::find(selectedFriends.begin(), selectedFriends.end(), userID); it != selectedFriends.end()) {
        selectedFriends.erase(it);
    }
}

void FacebookRequestFriendsHandler::AskSelected()
{
    if (selectedFriends.empty()) {
        Toast(kPleaseSelectAtLeastOneFriend);
        return;
    }
    // Each friend is asked once, however often the id was selected.
    std::vector<std::string> friends;
    // Keeps the order of selection: 7, 9, 7 becomes 7, 9. The selection itself is left unchanged.
    for (const std::string& id : selectedFriends)
        if (std::find(friends.begin(), friends.end(), id) == friends.end())
            friends.push_back(id);
    SendGameRequestToFriends(friends, kAsk, kRequestMessage, [](bool sent) { Toast(sent ? kRequestSent : kRequestFailed); });
}

void FacebookRequestFriendsHandler::ShowStatus(std::string_view status)
{
    if (statusText)
        statusText->text = std::string(status);
}

void FacebookRequestFriendsHandler::OnFriendsUnreachable()
{
    ShowStatus(kServerUnreachable);
    Toast(kServerUnreachable);
}

void FacebookRequestFriendsHandler::GetAllAppRequests()
{
    FacebookSdk* sdk = LoggedInSdk();
    // Returns before the status line changes, so it does not stay on "loading" when no request
    // goes out.
    if (!sdk)
        return;
    ShowStatus(kLoading);
    Handle<FacebookRequestFriendsHandler> self(this);
    // For the user id 1234 the path is "1234/apprequests".
    sdk->API(sdk->userId() + "/apprequests", FacebookSdk::HttpMethod::GET,
             [self](const FacebookSdk::GraphResult& result) {
                 FacebookRequestFriendsHandler* handler = self.Get();
                 if (!handler)
                     return;
                 // Without the requests the friends are still listed, with no request buttons.
                 if (const auto parsed = JsonUtility::FromJson<::AppRequests>(result.rawResult); result.ok() && parsed) {
                     // Cleared only once a new answer has parsed, so a failed load keeps the
                     // earlier groups. The grouping has to come before the kept claims are asked
                     // again, because it fills the list they are compared with.
                     handler->AppRequestsByFriend.clear();
                     handler->DivideAppRequestByFriend(*parsed.value);
                     handler->AskKeptClaimsAgain();
                 } else {
                     Debug::Log("Social network: the app requests could not be read" +
                                (result.ok() ? ": " + parsed.error : ": " + result.error));
                 }
                 // Started from the answer rather than beside the request, so the groups are
                 // settled before the friends' event lets the rows be built.
                 handler->GetGameAuthenticatedAllFriends();
             },
             {}, AccessToken);
}

void FacebookRequestFriendsHandler::GetGameAuthenticatedAllFriends()
{
    FacebookSdk* sdk = LoggedInSdk();
    if (!sdk)
        return;
    Handle<FacebookRequestFriendsHandler> self(this);
    sdk->API("me/friends", FacebookSdk::HttpMethod::GET, [self](const FacebookSdk::GraphResult& result) {
        FacebookRequestFriendsHandler* handler = self.Get();
        const auto parsed = JsonUtility::FromJson<::FacebookFriends>(result.rawResult);
        if (!handler)
            return;
        if (!result.ok() || !parsed) {
            Debug::Log("Social network: the friends could not be read");
            // The event is not raised on this path, and FacebookFriends keeps the last list.
            handler->OnFriendsUnreachable();
            return;
        }
        handler->ShowStatus("");
        // Stored before the event, so a listener that reads the member sees the same list it was
        // handed.
        handler->FacebookFriends = *parsed.value;
        OnFacebookFriendsLoaded.Invoke(handler->FacebookFriends);
    });
}

void FacebookRequestFriendsHandler::SendGameRequestToFriends(std::vector<std::string> userIds, std::string_view data,
                                                             std::string_view message, std::function<void(bool sent)> done)
{
    FacebookSdk* sdk = LoggedInSdk();
    std::string to;
    // Ids that are not plain are left out: "12", "x", "34" gives "12,34".
    for (const std::string& id : userIds)
        if (PlainId(id))
            to += (to.empty() ? "" : ",") + id;
    // With nobody left to send to, or no login, done hears false before this method returns.
    if (!sdk || to.empty()) {
        if (done)
            done(false);
        return;
    }
    sdk->API(sdk->userId() + "/apprequests", FacebookSdk::HttpMethod::POST,
             [done](const FacebookSdk::GraphResult& result) {
                 // One outcome stands for the whole batch; it does not tell which friends were
                 // reached.
                 if (done)
                     done(result.ok());
             },
             {{"to", to}, {"data", std::string(data)}, {"message", std::string(message)}}, AccessToken);
}

void FacebookRequestFriendsHandler::DeleteRequest(const std::string& requestId)
{
    FacebookSdk* sdk = LoggedInSdk();
    if (!sdk || !PlainId(requestId))
        return;
    // The deletion travels as a POST with a method parameter. The completion is empty, so the
    // caller does not learn the outcome.
    sdk->API(requestId, FacebookSdk::HttpMethod::POST, {}, {{"method", "delete"}}, AccessToken);
}

std::map<std::string, std::string> FacebookRequestFriendsHandler::PendingGifts() const
{
    std::map<std::string, std::string> pending;
    std::istringstream lines(Preferences::GetString(kPendingGiftsKey));
    // Each line is split at its first "=", so "123_4=ab" gives the claim "ab" for "123_4". Lines
    // without "=" or with an id that is not plain are skipped, and of two lines with the same id
    // the later one counts.
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t at = line.find('='); at != std::string::npos && PlainId(line.substr(0, at)))
            pending[line.substr(0, at)] = line.substr(at + 1);
    return pending;
}

void FacebookRequestFriendsHandler::KeepPendingGifts(const std::map<std::string, std::string>& pending)
{
    std::string text;
    // Writes the whole set, not a change to it, so callers have to start from a fresh PendingGifts
    // or they drop claims kept by others.
    for (const auto& [id, claim] : pending)
        text += id + "=" + claim + "\n";
    if (text.empty())
        Preferences::DeleteKey(kPendingGiftsKey);
    else
        Preferences::SetString(kPendingGiftsKey, text);
}

void FacebookRequestFriendsHandler::TakeGift(const std::string& requestId, std::function<void(GiftClaim)> done)
{
    FacebookSdk* sdk = LoggedInSdk();
    // Tested before a key is made, so a call that cannot go out leaves no claim behind.
    if (!sdk || !PlainId(requestId) || !BridgeManager_Quorvel::Instance) {
        if (done)
            done(GiftClaim::Unanswered);
        return;
    }
    std::map<std::string, std::string> pending = PendingGifts();
    // The lookup adds an empty entry for a new gift, and only an empty one gets a key. Taking the
    // same gift again while its claim is kept therefore sends the same key.
    std::string& claim = pending[requestId];
    if (claim.empty())
        claim = NewClaimKey();
    // A copy for the callback, since the reference points into a local map that is gone when the
    // answer comes.
    const std::string key = claim;
    // Kept before the graph is asked: an answer lost on the way is asked for again with this key.
    KeepPendingGifts(pending);
    Handle<FacebookRequestFriendsHandler> self(this);
    sdk->API(requestId, FacebookSdk::HttpMethod::POST,
             [self, requestId, key, done](const FacebookSdk::GraphResult& result) {
                 const JsonParseResult parsed = JsonValue::Parse(result.rawResult);
                 const JsonValue* success = result.ok() && parsed && parsed.value->IsObject() ? parsed.value->Find("success")
                                                                                             : nullptr;
                 // An answer of success true means Taken and false means Gone. A failed request,
                 // unreadable text or a success that is no boolean stays Unanswered, which keeps
                 // the claim.
                 GiftClaim outcome = GiftClaim::Unanswered;
                 if (success && success->IsBool())
                     outcome = success->AsBool() ? GiftClaim::Taken : GiftClaim::Gone;
                 FacebookRequestFriendsHandler* handler = self.Get();
                 // If the handler is gone, the claim stays in the preferences and no coins are
                 // added here.
                 if (outcome != GiftClaim::Unanswered && handler) {
                     // Read again instead of reusing the map from the call, because other gifts
                     // may have been claimed or settled in the meantime.
                     std::map<std::string, std::string> left = handler->PendingGifts();
                     // Paid only by the answer to the key still kept, so a second answer pays nothing.
                     const auto it = left.find(requestId);
                     if (it == left.end() || it->second != key) {
                         outcome = GiftClaim::Gone;
                     } else {
                         // The claim leaves the preferences before the coins are added, so nothing
                         // that runs during CoinsAdd can find it and pay again. A gift that is
                         // Gone loses its claim here too.
                         left.erase(it);
                         KeepPendingGifts(left);
                         if (outcome == GiftClaim::Taken && BridgeManager_Quorvel::Instance)
                             BridgeManager_Quorvel::Instance->CoinsAdd(handler->giftCoins);
                     }
                 }
                 if (outcome == GiftClaim::Unanswered)
                     Debug::Log("Social network: the gift " + requestId + " was not confirmed taken (" +
                                (result.ok() ? "no success in the answer" : result.error) + "); it is asked again later");
                 // Called last, when claim and coins are settled. The outcome can differ from the
                 // graph's: a second answer to a settled claim is reported as Gone.
                 if (done)
                     done(outcome);
             },
             {{"method", "delete"}, {"claim", key}}, AccessToken);
}

void FacebookRequestFriendsHandler::AskKeptClaimsAgain()
{
    std::set<std::string> onTheGraph;
    for (const AppRequest& request : AppRequests.data)
        onTheGraph.insert(request.id);
    // PendingGifts returns its own map, so TakeGift can rewrite the preferences during the loop.
    // With claims kept for 11 and 12 and only 12 still listed, just 11 is asked again.
    for (const auto& [id, claim] : PendingGifts())
        if (!onTheGraph.contains(id))
            TakeGift(id);
}
