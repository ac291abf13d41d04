/*
 * Fills the friends list with one row per loaded friend. While enabled it listens to the request
 * handler's static event, and each answer replaces all rows and clears the selection. The request
 * handler's map then decides which rows get a working send or receive button. Handles to the rows
 * are kept for the next rebuild and for SetAllSelected.
 */
#include "services/social/FacebookFriendsHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/social/FacebookRequestFriendsHandler.h"

void FacebookFriendsHandler::Awake()
{
    Instance = this;
}

void FacebookFriendsHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void FacebookFriendsHandler::OnEnable()
{
    // The listener captures this, so the returned registration is kept for OnDisable to remove it.
    m_loaded = FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.AddListener(
        [this](const FacebookFriends& friends) { OnFacebookFriendsLoaded(friends); });
}

void FacebookFriendsHandler::OnDisable()
{
    FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.RemoveListener(m_loaded);
}

void FacebookFriendsHandler::OnFacebookFriendsLoaded(const FacebookFriends& friends)
{
    if (!Content || !rowTemplate)
        return;
    FacebookRequestFriendsHandler* requests = FacebookRequestFriendsHandler::Instance;
    for (const Handle<UserItem>& row : m_rows)
        if (UserItem* item = row.Get()) {
            item->gameObject()->SetActive(false);
            Destroy(item->gameObject());
        }
    m_rows.clear();
    // The old selection belongs to rows that have just gone, so it must not carry over to the new
    // ones.
    if (requests)
        requests->selectedFriends.clear();
    if (!friends.data.empty() && requests) {
        if (requests->SelectAll)
            requests->SelectAll->interactable = true;
        if (requests->AskSelectedButton)
            requests->AskSelectedButton->interactable = true;
    }
    for (std::size_t i = 0; i < friends.data.size(); ++i) {
        const User& user = friends.data[i];
        GameObject* go = rowTemplate.Instantiate(Content);
        UserItem* item = go ? go->GetComponent<UserItem>() : nullptr;
        // A row that cannot be made is skipped but its place stays empty, because positions go by
        // i: with a rowStep of 100, friend 2 sits at -200 either way.
        if (!item)
            continue;
        go->transform()->SetLocalScale(Vector3::one());
        static_cast<RectTransform*>(go->transform())->SetAnchoredPosition({0.0f, -static_cast<float>(i) * rowStep});
        item->itemIndex = static_cast<int>(i);
        item->userID = user.id;
        if (item->Name)
            item->Name->text = user.name;
        if (requests) {
            // find, unlike operator[], adds no empty entry for a friend without requests.
            if (const auto it = requests->AppRequestsByFriend.find(user.id); it != requests->AppRequestsByFriend.end()) {
                if (item->SendButton && !it->second.asks.empty())
                    item->SendButton->interactable = true;
                if (item->ReceiveButton && !it->second.gives.empty())
                    item->ReceiveButton->interactable = true;
            }
        }
        m_rows.emplace_back(item);
    }
}

void FacebookFriendsHandler::SetAllSelected(bool selected)
{
    // A row destroyed in the meantime gives null through its handle and is passed over.
    for (const Handle<UserItem>& row : m_rows)
        if (UserItem* item = row.Get(); item && item->checkBox)
            item->checkBox->SetIsOn(selected);
}
