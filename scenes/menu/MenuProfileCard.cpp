/*
 * Builds the player's card on the home page and attaches a MenuProfile component to the card's own
 * object. The picture, name label and three buttons are children of the card, and the component's
 * fields are pointed at them. Clicks come back to the component through a handle that is tested on
 * each press.
 */
#include "scenes/menu/MenuProfileCard.h"

#include "menu/MenuProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"

using namespace MenuUi;

namespace {

constexpr Vector2 kCardCentre{-500, 40};
constexpr Color kSocialBlue = Color::FromBytes(24, 119, 242);

} // namespace

void MenuProfileCard::Build(Transform* homePage)
{
    Image* card = DefaultControls::CreateImage("Profile", homePage, {230, 330}, kCard);
    // The background takes no pointer hits, so only the buttons on the card answer a tap.
    card->raycastTarget = false;
    UiStyle::Round(card, UiStyle::kPanelCorner);
    Place(card->gameObject(), kCardCentre);
    MenuProfile* profile = card->gameObject()->AddComponent<MenuProfile>();
    Transform* c = card->transform();
    profile->Picture = DefaultControls::CreateImage("Picture", c, {112, 112}, kMuted);
    profile->Picture->raycastTarget = false;
    Place(profile->Picture->gameObject(), {0, 90});
    profile->Name = Label("Name", c, "", {210, 44}, UiStyle::kLabelSize, UiStyle::kText, {0, 10}, true);
    Handle<MenuProfile> target(profile);
    // Turns a MenuProfile method into a click action. Handle and method pointer are captured by
    // value, because the buttons outlive this function's locals.
    const auto call = [target](void (MenuProfile::*operation)()) {
        return [target, operation] {
            if (MenuProfile* m = target.Get())
                (m->*operation)();
        };
    };
    // Shrinks the label after ActionButton has made it, and returns the object because the
    // profile's fields hold objects, not Button components.
    const auto small = [](Button* b) {
        if (Text* label = b->GetComponentInChildren<Text>())
            label->fontSize = kSmallSize;
        return b->gameObject();
    };
    profile->LoginButton = small(ActionButton("Btn_Login", c, "LOG IN", {190, 56}, {0, -60}, kSocialBlue,
                                              call(&MenuProfile::OnLoginClick)));
    // Shares its centre and size with LOG IN, so the two are meant to be shown one at a time.
    profile->FriendsButton = small(ActionButton("Btn_Friends", c, "FRIENDS", {190, 56}, {0, -60}, kSocialBlue,
                                                call(&MenuProfile::OnFriendsClick)));
    profile->SignOutButton = small(ActionButton("Btn_SignOut", c, "SIGN OUT", {190, 50}, {0, -124}, UiStyle::kButtonQuiet,
                                                call(&MenuProfile::OnSignOutClick)));
}
