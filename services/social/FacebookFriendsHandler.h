#pragma once
// The friends list: builds one row per friend from the row template when the friends are
// loaded, and sets every row's check box for select-all.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"
#include "services/social/FacebookGraphRecords.h"
#include "services/social/UserItem.h"

#include <vector>

class Transform;

class FacebookFriendsHandler : public Component {
public:
    static inline FacebookFriendsHandler* Instance = nullptr;

    // scene data
    GameObject* ScrollView = nullptr;
    Transform* Content = nullptr;  // the rows' container
    Prefab rowTemplate;            // builds a row with its UserItem
    float rowStep = 84.0f;         // canvas units between two rows' centres

    // Builds the list anew from the friends (rows of an earlier list go).
    void OnFacebookFriendsLoaded(const FacebookFriends& friends);
    // Every row's check box on or off.
    void SetAllSelected(bool selected);
    const std::vector<Handle<UserItem>>& rows() const { return m_rows; }

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Handle<UserItem>> m_rows;
    Event<const FacebookFriends&>::Token m_loaded = 0;
};
