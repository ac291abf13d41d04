/*
 * Builds the friends screen: a row of controls at the top, a status line and a list panel below.
 * Two components share the work, FacebookRequestFriendsHandler on the page and
 * FacebookFriendsHandler on the list, and the builder fills their fields with the widgets and
 * settings. The controls call the first one through a handle, while each list row carries a
 * UserItem that its own buttons call. Controls that act on friends start disabled, and no row is
 * put in the list here.
 */
#include "scenes/menu/FriendsSceneBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "services/social/FacebookFriendsHandler.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/UserItem.h"

using namespace MenuUi;

namespace {

constexpr Color kSocialBlue = Color::FromBytes(24, 119, 242);
constexpr Color kPicturePlaceholder = Color::FromBytes(70, 80, 110);
constexpr Vector2 kRowSize{1000, 76};
// Rows are 76 units high, so this step leaves a gap of 8 between them.
constexpr float kRowStep = 84.0f;
// The top row's centre in the list panel.
constexpr float kFirstRowY = 170.0f;

Toggle* CheckBox(const char* name, Transform* parent, const char* label, Vector2 size, Vector2 centre)
{
    Toggle* box = DefaultControls::CreateToggle(name, parent, label, size);
    Place(box->gameObject(), centre);
    if (Text* text = box->GetComponentInChildren<Text>(true)) {
        text->color = UiStyle::kText;
        text->fontSize = UiStyle::kLabelSize;
        text->bold = true;
        // Moves the label to the right of the box, with a 12-unit gap: at a height of 48 it is
        // placed at x = 60.
        text->rectTransform()->SetAnchoredPosition({size.y + 12, 0});
    }
    // The parts are found by the names the default toggle gives its children; a part that is not
    // found just keeps its default look.
    if (Transform* background = box->transform()->Find("Background"))
        if (Image* image = background->gameObject()->GetComponent<Image>())
            UiStyle::Round(image, 8.0f);
    if (Transform* check = box->transform()->Find("Background/Checkmark"))
        if (Image* mark = check->gameObject()->GetComponent<Image>())
            mark->color = UiStyle::kButton;
    return box;
}

// One row of the list; its buttons reach the row through a handle.
GameObject* BuildRow(Transform* parent)
{
    // Positions in the row count from its centre, so x runs from -500 to 500. The parts follow
    // each other without overlap: the check box is centred at -460, the picture ends at -348, the
    // name covers -330 to 90, RECEIVE 110 to 290 and SEND 310 to 490.
    Image* row = DefaultControls::CreateImage("UserItem", parent, kRowSize, kCard);
    UiStyle::Round(row, UiStyle::kButtonCorner);
    UserItem* item = row->gameObject()->AddComponent<UserItem>();
    Transform* r = row->transform();
    item->checkBox = CheckBox("Check", r, "", {48, 48}, {-460, 0});
    item->ProfilePicture = DefaultControls::CreateImage("Picture", r, {64, 64}, kPicturePlaceholder);
    item->ProfilePicture->raycastTarget = false;
    Place(item->ProfilePicture->gameObject(), {-380, 0});
    item->Name = DefaultControls::CreateLabel("Name", r, "", {420, 60}, {-120, 0}, UiStyle::kBodySize, UiStyle::kText,
                                              Text::Alignment::MiddleLeft);
    Handle<UserItem> target(item);
    item->ReceiveButton = ActionButton("Receive", r, "RECEIVE", {180, 56}, {200, 0}, UiStyle::kButton, [target] {
        if (UserItem* u = target.Get())
            u->Receive();
    });
    item->SendButton = ActionButton("Send", r, "SEND", {180, 56}, {400, 0}, UiStyle::kButtonQuiet, [target] {
        if (UserItem* u = target.Get())
            u->Send();
    });
    // Both buttons start disabled, so a new row cannot send or receive until other code enables
    // them.
    item->ReceiveButton->interactable = false;
    item->SendButton->interactable = false;
    return row->gameObject();
}

} // namespace

void FriendsSceneBuilder::Build(Scene&, const SocialSettings& social)
{
    Canvas* canvas = DefaultControls::CreateCanvas("FriendsCanvas");
    Image* page = DefaultControls::CreatePanel("FriendsPage", canvas->transform(), kPageBackground);
    Transform* p = page->transform();
    Label("Title", p, "FRIENDS", {600, 80}, UiStyle::kTitleSize, UiStyle::kAccent, {0, 310}, true);

    auto* requests = page->gameObject()->AddComponent<FacebookRequestFriendsHandler>();
    // The token is read from the result of WithEnvironment(), while the gift amount below comes
    // straight from the settings passed in.
    requests->AccessToken = social.WithEnvironment().accessToken;
    requests->giftCoins = social.giftCoins;
    Handle<FacebookRequestFriendsHandler> target(requests);
    // Binds a member function of the handler to a click: the returned lambda keeps the operation
    // and a copy of the handle, and skips the call when Get returns null.
    const auto call = [target](void (FacebookRequestFriendsHandler::*operation)()) {
        return [target, operation] {
            if (FacebookRequestFriendsHandler* h = target.Get())
                (h->*operation)();
        };
    };

    Button* back = ActionButton("Friends_Back", p, "BACK", {180, 60}, {0, 0}, UiStyle::kButtonQuiet,
                                [] { SceneManager::LoadScene("MenuScene"); });
    back->backButton = true;
    // Replaces the {0, 0} given above: the button's top left corner is held 24 units in from the
    // page's left and top edges, whatever the page's shape.
    UiStyle::Pin(static_cast<RectTransform*>(back->transform()), UiStyle::Edge::TopLeft, {24, -24});

    Button* login = ActionButton("Friends_Login", p, "LOG IN WITH FACEBOOK", {420, 64}, {330, 230}, kSocialBlue,
                                 call(&FacebookRequestFriendsHandler::LoginButton));
    // Takes the same place and size as the login button, so only one of the two should be active
    // at a time. This one starts hidden, and the handler gets both objects.
    Button* request = ActionButton("Friends_Requests", p, "REFRESH", {420, 64}, {330, 230}, kSocialBlue,
                                   call(&FacebookRequestFriendsHandler::RequestButton));
    request->gameObject()->SetActive(false);
    requests->m_FacebookLoginButton = login->gameObject();
    requests->m_FacebookRequestButton = request->gameObject();

    // The handler is given this toggle directly, with no listener added here. It starts disabled,
    // like ASK SELECTED next to it.
    requests->SelectAll = CheckBox("Friends_SelectAll", p, "SELECT ALL", {260, 48}, {-460, 230});
    requests->SelectAll->interactable = false;
    requests->AskSelectedButton = ActionButton("Friends_AskSelected", p, "ASK SELECTED", {300, 64}, {-60, 230},
                                               UiStyle::kButton, call(&FacebookRequestFriendsHandler::AskSelected));
    requests->AskSelectedButton->interactable = false;

    // The text covers 155 to 195 and starts empty. The list's top edge is at -70 + 220 = 150, so
    // the two do not touch.
    requests->statusText = Label("Friends_Status", p, "", {1000, 40}, UiStyle::kBodySize, UiStyle::kText, {0, 175});
    Image* list = DefaultControls::CreateImage("Friends_List", p, {1040, 440}, UiStyle::kPanel);
    UiStyle::Round(list, UiStyle::kPanelCorner);
    Place(list->gameObject(), {0, -70});
    auto* friends = list->gameObject()->AddComponent<FacebookFriendsHandler>();
    friends->ScrollView = list->gameObject();
    RectTransform* content = DefaultControls::CreateRect("Content", list->transform(), {1040, 80});
    // Centred on the first row's position: a 76-unit row there has its top at 170 + 38 = 208,
    // which is 12 units below the list's upper edge at 220.
    content->SetAnchoredPosition({0, kFirstRowY});
    friends->Content = content;
    // The list gets the row builder and the step, so a change to the row's height has to be
    // matched in kRowStep.
    friends->rowTemplate = Prefab("UserItem", BuildRow);
    friends->rowStep = kRowStep;
}
