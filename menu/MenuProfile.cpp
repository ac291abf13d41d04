/*
 * Fills the player's card by two routes: Refresh redraws all of it from the stored sign-in, while
 * the LoginHandler events update just the name or the picture as they arrive. Both routes end in
 * ShowName and ShowPicture, which hold the drawing rules. Two of the buttons leave for another
 * scene; signing out stays here and redraws.
 */
#include "menu/MenuProfile.h"

#include "game/CurrentStateInMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/LoginHandler.h"
#include "services/social/ProfilePicture.h"

namespace {

constexpr Color kNoPicture = Color::FromBytes(70, 80, 110);

} // namespace

void MenuProfile::OnEnable()
{
    // The listeners capture this, so their tokens are kept for OnDisable; a listener left behind
    // could call into a destroyed card.
    m_name = LoginHandler::LoadName.AddListener([this](const std::string& name) { ShowName(name); });
    m_picture = LoginHandler::LoadPicture.AddListener([this](const Sprite& picture) { ShowPicture(picture); });
}

void MenuProfile::OnDisable()
{
    LoginHandler::LoadName.RemoveListener(m_name);
    LoginHandler::LoadPicture.RemoveListener(m_picture);
}

void MenuProfile::Start()
{
    Refresh();
}

void MenuProfile::Refresh()
{
    const bool signedIn = LoginHandler::isAuthenticated();
    if (LoginButton)
        LoginButton->SetActive(!signedIn);
    if (FriendsButton)
        FriendsButton->SetActive(signedIn);
    if (SignOutButton)
        SignOutButton->SetActive(signedIn);
    ShowName(Preferences::GetString(LoginHandler::kPlayerNameKey, LoginHandler::kGuestName));
    // Without a FacebookHandler_Quorvel instance, default SocialSettings stand in, so the picture
    // lookup can still be made.
    const SocialSettings limits =
        FacebookHandler_Quorvel::Instance ? FacebookHandler_Quorvel::Instance->sdk()->socialSettings() : SocialSettings{};
    ShowPicture(signedIn ? ProfilePicture::SpriteOf(ProfilePicture::FileFor("me"), limits) : Sprite{});
}

void MenuProfile::ShowName(const std::string& name)
{
    if (Name)
        Name->text = name;
}

void MenuProfile::ShowPicture(const Sprite& picture)
{
    if (!Picture)
        return;
    Picture->sprite = picture;
    // White leaves the sprite's own colours unchanged; an empty sprite gets the flat kNoPicture
    // colour instead.
    Picture->color = picture ? Color::white() : kNoPicture;
}

void MenuProfile::OnLoginClick()
{
    SceneManager::LoadScene("LoginScene");
}

void MenuProfile::OnFriendsClick()
{
    // The friends screen is opened from the home page, and its BACK returns there.
    MenuEntryState::value = CurrentStateInMenu::None;
    SceneManager::LoadScene("FriendsScene");
}

void MenuProfile::OnSignOutClick()
{
    if (LoginHandler::Instance)
        LoginHandler::Instance->SignOut();
    Refresh();
}
