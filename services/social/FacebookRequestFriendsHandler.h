#pragma once
// The friends screen's front: signs the player in again when the last sign-in was a social
// network login, swaps the login button for the request button once signed in, loads the app
// requests (grouped by sender into asks, gifts and empty ones) and then the friends, keeps the
// selection of friends, and sends the requests: asking the selected friends for coins, and
// answering a friend's asks with a gift.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "services/social/FacebookGraphRecords.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Button;
class GameObject;
class Text;
class Toggle;

class FacebookRequestFriendsHandler : public Component {
public:
    static inline FacebookRequestFriendsHandler* Instance = nullptr;
    static inline Event<const ::FacebookFriends&> OnFacebookFriendsLoaded;

    static constexpr std::string_view kPleaseSelectAtLeastOneFriend = "Please Select At Least One Friend";
    static constexpr std::string_view kRequestSent = "Request Sent";
    static constexpr std::string_view kGiftSent = "Gift Sent";
    static constexpr std::string_view kRequestFailed = "Request Failed";
    // The friends screen's status line: while the requests and friends are on their way, and when
    // the server could not be reached (the last list shown stays).
    static constexpr std::string_view kLoading = "LOADING...";
    static constexpr std::string_view kServerUnreachable = "Could not reach the server, try again";
    // The data of the two kinds of request the game sends.
    static constexpr std::string_view kAsk = "ask";
    static constexpr std::string_view kGive = "give";
    static constexpr std::string_view kRequestMessage = "Send me some coins for Tiltrider!";
    static constexpr std::string_view kGiftMessage = "Here are some coins for Tiltrider!";

    // scene data
    GameObject* m_FacebookLoginButton = nullptr;
    GameObject* m_FacebookRequestButton = nullptr;
    Toggle* SelectAll = nullptr;
    Button* AskSelectedButton = nullptr;
    Text* statusText = nullptr;  // the status line; empty while the list is up to date
    std::string AccessToken;  // the graph token of the app requests (configuration)
    int giftCoins = 50;       // coins one received gift is worth (configuration)

    // state
    ::AppRequests AppRequests;
    ::FacebookFriends FacebookFriends;
    std::map<std::string, AppRequestsAskGet> AppRequestsByFriend;  // by sender id
    std::vector<std::string> selectedFriends;                      // user ids; an id may appear twice

    // Groups the requests by sender, replacing the handler's AppRequests.
    void DivideAppRequestByFriend(const ::AppRequests& appRequests);
    void LoginButton();
    // The request button: loads the requests and the friends again.
    void RequestButton();
    void AskSelected();
    // A row's check box turned on (the id is appended) or off (its first occurrence is removed).
    void OnFriendSelected(const std::string& userID, bool selected);

    // The graph's requests, with the application's token; the player must be logged in.
    void GetAllAppRequests();
    void GetGameAuthenticatedAllFriends();
    void SendGameRequestToFriends(std::vector<std::string> userIds, std::string_view data, std::string_view message,
                                  std::function<void(bool sent)> done);
    void DeleteRequest(const std::string& requestId);

    // gifts: each pays exactly once, whatever fails on the way
    // How the graph answered the taking of one gift.
    enum class GiftClaim {
        Taken,       // the graph removed it for this device's claim: it is paid now
        Gone,        // the graph no longer holds it and this claim did not take it: nothing is paid
        Unanswered,  // no answer came; the claim is kept and asked again (by a RECEIVE or the next load)
    };
    // Preference key: the gifts being taken and their claim keys, one "request id=claim" a line.
    static constexpr const char* kPendingGiftsKey = "gift_claims";
    // Takes the gift off the graph under a claim key of this device (kept in the preferences
    // until the graph answers, so a lost answer is asked again with the same key) and pays
    // giftCoins once the graph confirmed it removed the gift for that key; `done` hears how the
    // graph answered. Without the coin grant (BridgeManager_Quorvel) nothing is asked.
    void TakeGift(const std::string& requestId, std::function<void(GiftClaim)> done = {});
    // The gifts whose claim is kept, by request id.
    std::map<std::string, std::string> PendingGifts() const;

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAuthenticated();
    // After the requests were loaded: the kept claims whose gift left the graph are asked again
    // (the graph removed it, but its answer did not arrive).
    void AskKeptClaimsAgain();
    static void KeepPendingGifts(const std::map<std::string, std::string>& pending);
    void ShowStatus(std::string_view status);
    void OnFriendsUnreachable();

    Event<>::Token m_authenticated = 0;
    Event<>::Token m_failed = 0;
    Event<const std::string&>::Token m_name = 0;
};
