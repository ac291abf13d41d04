/*
 * Runs one friend's row. Start wires the check box and fetches the picture in two steps: the
 * graph's answer gives an address, which DownloadPicture then loads. Receive and Send take the
 * friend's requests out of the handler's shared AppRequestsByFriend, keyed by userID, and settle
 * them through the handler. Answers may come later, so callbacks that need the row reach it
 * through a Handle and look the handler up again.
 */
#include "services/social/UserItem.h"

#include "platform/core/Debug.h"
#include "platform/core/Handle.h"
#include "platform/serialization/JsonValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/hub/PluginManager.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/ProfilePicture.h"

#include <algorithm>
#include <cctype>

void UserItem::Start()
{
    // The callbacks hold this handle instead of the raw pointer and test what Get returns, so one
    // that outlives the row leaves it alone.
    Handle<UserItem> self(this);
    if (checkBox)
        checkBox->onValueChanged.AddListener([self](bool on) {
            if (UserItem* item = self.Get(); item && FacebookRequestFriendsHandler::Instance)
                FacebookRequestFriendsHandler::Instance->OnFriendSelected(item->userID, on);
        });
    FacebookHandler_Quorvel* social = FacebookHandler_Quorvel::Instance;
    // The id comes from the graph's answer and goes into the request's path: digits only.
    const bool plainId = !userID.empty() && userID.size() <= 64 &&
                         std::all_of(userID.begin(), userID.end(), [](unsigned char c) { return std::isdigit(c); });
    // Returning here costs only the picture; the check box listener is already in place.
    if (!social || !social->sdk()->IsLoggedIn() || !plainId)
        return;
    // With redirect=false the graph answers with JSON that holds the picture's address under data
    // and url, not with the picture itself.
    social->sdk()->API(userID + "/picture?width=128&height=128&redirect=false", FacebookSdk::HttpMethod::GET,
                       [self](const FacebookSdk::GraphResult& result) {
                           UserItem* item = self.Get();
                           const JsonParseResult parsed = JsonValue::Parse(result.rawResult);
                           // Each lookup gives null when its parent is missing or not an object,
                           // so the single test below covers a failed parse and a wrongly shaped
                           // answer alike.
                           const JsonValue* data = parsed && parsed.value->IsObject() ? parsed.value->Find("data") : nullptr;
                           const JsonValue* url = data && data->IsObject() ? data->Find("url") : nullptr;
                           if (!item || !result.ok() || !url || !url->IsString() || url->AsString().empty())
                               return;
                           // The address is passed by value because url points into parsed, which
                           // ends with this callback while the download goes on.
                           item->StartCoroutine(item->DownloadPicture(url->AsString(), [self](const Sprite& picture) {
                               if (UserItem* row = self.Get())
                                   row->MyPictureCallback(picture);
                           }));
                       });
}

Routine UserItem::DownloadPicture(std::string url, std::function<void(const Sprite&)> callback)
{
    const SocialSettings limits = FacebookHandler_Quorvel::Instance ? FacebookHandler_Quorvel::Instance->sdk()->socialSettings()
                                                                    : SocialSettings{};
    // Before :: only namespaces and types are considered, so this names the namespace, although
    // the row has a picture member called the same.
    return ProfilePicture::Download(std::move(url), ProfilePicture::FileFor(userID), limits, std::move(callback));
}

void UserItem::MyPictureCallback(const Sprite& picture)
{
    PlayerProfilePic = picture;
    if (ProfilePicture) {
        ProfilePicture->sprite = picture;
        ProfilePicture->color = Color::white();
    }
}

void UserItem::Receive()
{
    // Switched off before any early return; in this method only an unanswered gift switches it on
    // again.
    if (ReceiveButton)
        ReceiveButton->interactable = false;
    FacebookRequestFriendsHandler* requests = FacebookRequestFriendsHandler::Instance;
    if (!requests)
        return;
    const auto it = requests->AppRequestsByFriend.find(userID);
    if (it == requests->AppRequestsByFriend.end())
        return;
    // The list is emptied before the first claim, so a second call finds nothing to claim twice,
    // and a gift put back by a callback never changes the vector being looped over.
    std::vector<AppRequest> gifts = std::move(it->second.gives);
    it->second.gives.clear();
    Handle<UserItem> self(this);
    for (const AppRequest& gift : gifts) {
        Debug::LogError(gift.id);
        // Paid by the handler once the graph confirmed the gift taken; one that got no answer
        // comes back to the row, to be received again under the same claim.
        requests->TakeGift(gift.id, [self, gift](FacebookRequestFriendsHandler::GiftClaim outcome) {
            // Any other outcome is final for the row: the gift stays out of the list and no toast
            // is shown here.
            if (outcome != FacebookRequestFriendsHandler::GiftClaim::Unanswered)
                return;
            UserItem* item = self.Get();
            if (item && FacebookRequestFriendsHandler::Instance) {
                // Looked up anew, since the iterator from above may be stale by now; operator[]
                // also recreates an entry that has gone. If one gift of three gets no answer, the
                // list holds that one again and the button comes back on.
                FacebookRequestFriendsHandler::Instance->AppRequestsByFriend[item->userID].gives.push_back(gift);
                if (item->ReceiveButton)
                    item->ReceiveButton->interactable = true;
            }
            if (PluginManager::Instance)
                PluginManager::Instance->ShowToast(std::string(FacebookRequestFriendsHandler::kRequestFailed));
        });
    }
}

void UserItem::Send()
{
    FacebookRequestFriendsHandler* requests = FacebookRequestFriendsHandler::Instance;
    if (!requests)
        return;
    const auto it = requests->AppRequestsByFriend.find(userID);
    // With nothing asked, the method returns before the button is switched off.
    if (it == requests->AppRequestsByFriend.end() || it->second.asks.empty())
        return;
    if (SendButton)
        SendButton->interactable = false;
    std::vector<AppRequest> asks = std::move(it->second.asks);
    it->second.asks.clear();
    // One gift settles all of the friend's asks: with three asks, one request is sent and, once it
    // succeeded, three are deleted. After a failed send none is deleted. The callback carries its
    // own copy of the asks and never touches the row, so it works even when the row is gone.
    requests->SendGameRequestToFriends({userID}, FacebookRequestFriendsHandler::kGive,
                                       FacebookRequestFriendsHandler::kGiftMessage, [asks](bool sent) {
                                           FacebookRequestFriendsHandler* handler = FacebookRequestFriendsHandler::Instance;
                                           if (sent && handler)
                                               for (const AppRequest& ask : asks)
                                                   handler->DeleteRequest(ask.id);
                                           if (PluginManager::Instance)
                                               PluginManager::Instance->ShowToast(std::string(
                                                   sent ? FacebookRequestFriendsHandler::kGiftSent
                                                        : FacebookRequestFriendsHandler::kRequestFailed));
                                       });
}
