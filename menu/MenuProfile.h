#pragma once
// The player's card on the menu's home page: the name and profile picture of a social network
// login (as stored by the last one, then as each new login loads them), LOG IN while signed
// out, FRIENDS and SIGN OUT while signed in.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Sprite.h"

#include <string>

class GameObject;
class Image;
class Text;

class MenuProfile : public Component {
public:
    // scene data
    Text* Name = nullptr;
    Image* Picture = nullptr;
    GameObject* LoginButton = nullptr;
    GameObject* FriendsButton = nullptr;
    GameObject* SignOutButton = nullptr;

    // Shows the stored sign-in: its name and picture and the buttons that go with it.
    void Refresh();
    void ShowName(const std::string& name);
    void ShowPicture(const Sprite& picture);

    // buttons
    void OnLoginClick();
    void OnFriendsClick();
    void OnSignOutClick();

    // engine hooks
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Event<const std::string&>::Token m_name = 0;
    Event<const Sprite&>::Token m_picture = 0;
};
