/*
 * Builds the two pop-ups hidden, and wires their buttons to the components that act on the
 * presses. Each pop-up has a root object, which carries its component and is switched on and off,
 * and a panel inside it, which holds the content. Build also makes a separate object for the
 * RatePopHandler and hands it the rate pop-up, while the share-and-rate pop-up is opened by the
 * LIKE button. Click handlers reach the pop-ups through handles and not through raw pointers.
 */
#include "scenes/raceui/RatePopups.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "services/social/OnClickRate.h"
#include "services/social/RatePopHandler.h"
#include "services/social/RatePopUp_Quorvel.h"
#include "services/social/ShareAndRateV.h"

#include <string>

namespace {

// The rate pop-up's layout, canvas units from its centre.
constexpr Vector2 kRateSize{660, 460};
constexpr float kStarsY = 15.0f;
constexpr float kStarSize = 84.0f;
// Centres 104 apart with stars 84 wide leave 20 free between neighbours.
constexpr float kStarGap = 104.0f;
// RATE and THANK YOU share this spot, so no more than one of them should be active at a time.
constexpr Vector2 kMainButton{0, -95};
constexpr Vector2 kLaterButton{0, -178};
// The share-and-rate pop-up's layout.
constexpr Vector2 kShareRateSize{640, 380};

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// One star: a button showing the empty star, whose first child is the filled one (hidden).
GameObject* Star(int place, Transform* parent)
{
    Image* empty = DefaultControls::CreateImage(std::to_string(place), parent, {kStarSize, kStarSize});
    empty->sprite = UiStyle::Picture("star_empty");
    // Place 2 is the middle star: places 0 to 4 land at x = -208, -104, 0, 104 and 208.
    RectOf(empty)->SetAnchoredPosition({(static_cast<float>(place) - 2.0f) * kStarGap, kStarsY});
    Button* button = empty->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(empty);
    UiStyle::ApplyStates(button);
    UiStyle::Icon("Filled", empty->transform(), "star", {kStarSize, kStarSize}, {0, 0}, UiStyle::kAccent)
        ->gameObject()
        ->SetActive(false);
    OnClickRate* onClick = empty->gameObject()->AddComponent<OnClickRate>();
    onClick->button = button;
    return empty->gameObject();
}

GameObject* BuildRatePopUp(Transform* canvas)
{
    GameObject* root = nullptr;
    // PopupFrame sets `root` through its first parameter and returns the inner panel, so `root`
    // must not be used before this call.
    Image* panel = MenuUi::PopupFrame(root, "RatePopUp", canvas, "RATE US", kRateSize);
    MenuUi::Label("Line", panel->transform(), "How do you like Tiltrider?", {kRateSize.x - 60, 50}, UiStyle::kBodySize,
                  UiStyle::kText, {0, 100});
    RatePopUp_Quorvel* popUp = root->AddComponent<RatePopUp_Quorvel>();
    // Stars are added in place order, so a star's index in the list equals its object name, "0" to
    // "4".
    for (int place = 0; place < 5; ++place)
        popUp->Stars.push_back(Star(place, panel->transform()));

    // A press that arrives when the pop-up no longer exists gets null from the handle and does
    // nothing.
    Handle<GameObject> self(root);
    // Turns a RatePopUp_Quorvel method into a click handler. The component is looked up at each
    // press, and the method receives the pop-up's root object as its argument.
    auto hidesPopUp = [self](void (RatePopUp_Quorvel::*click)(GameObject*)) {
        return [self, click] {
            GameObject* go = self.Get();
            if (RatePopUp_Quorvel* p = go ? go->GetComponent<RatePopUp_Quorvel>() : nullptr)
                (p->*click)(go);
        };
    };
    Button* rate = MenuUi::ActionButton("Btn_Rate", panel->transform(), "RATE", {280, 72}, kMainButton, UiStyle::kButton,
                                        hidesPopUp(&RatePopUp_Quorvel::RateButtonClicked));
    Button* thanks = MenuUi::ActionButton("Btn_ThankYou", panel->transform(), "THANK YOU", {280, 72}, kMainButton,
                                          UiStyle::kButton, hidesPopUp(&RatePopUp_Quorvel::ThankYouButtonClicked));
    Button* later = MenuUi::ActionButton("Btn_Later", panel->transform(), "LATER", {200, 56}, kLaterButton,
                                         UiStyle::kButtonQuiet, hidesPopUp(&RatePopUp_Quorvel::CloseButton));
    // Makes the back key answer as LATER does.
    later->backButton = true;
    // Neither answer is offered before a star is chosen.
    rate->gameObject()->SetActive(false);
    thanks->gameObject()->SetActive(false);
    popUp->RateButton = rate->gameObject();
    popUp->ThankYouButton = thanks->gameObject();
    popUp->LaterButton = later->gameObject();
    root->SetActive(false);
    return root;
}

GameObject* BuildShareAndRate(Transform* canvas)
{
    GameObject* root = nullptr;
    Image* panel = MenuUi::PopupFrame(root, "ShareAndRatePop", canvas, "LIKE THE GAME?", kShareRateSize);
    MenuUi::Label("Line", panel->transform(), "Share it with your friends or rate it on the store.",
                  {kShareRateSize.x - 60, 80}, UiStyle::kBodySize, UiStyle::kText, {0, 40});
    root->AddComponent<ShareAndRateV>();
    Handle<GameObject> self(root);
    // Works like the handler maker in BuildRatePopUp, except that these methods take no argument.
    auto click = [self](void (ShareAndRateV::*button)()) {
        return [self, button] {
            GameObject* go = self.Get();
            if (ShareAndRateV* p = go ? go->GetComponent<ShareAndRateV>() : nullptr)
                (p->*button)();
        };
    };
    // Centres at -125 and 125 with a width of 220 leave 30 between SHARE and RATE.
    MenuUi::ActionButton("Btn_ShareGame", panel->transform(), "SHARE", {220, 72}, {-125, -65}, UiStyle::kButton,
                         click(&ShareAndRateV::ShareClick));
    MenuUi::ActionButton("Btn_RateGame", panel->transform(), "RATE", {220, 72}, {125, -65}, UiStyle::kButton,
                         click(&ShareAndRateV::RateClick));
    MenuUi::ActionButton("Btn_CloseShareRate", panel->transform(), "CLOSE", {200, 56}, {0, -145}, UiStyle::kButtonQuiet,
                         click(&ShareAndRateV::ClosePop))
        ->backButton = true;
    root->SetActive(false);
    return root;
}

} // namespace

// A null `like` is allowed: the share-and-rate pop-up is still built and returned, but nothing
// here opens it.
RatePopups::Popups RatePopups::Build(Transform* canvas, Button* like)
{
    Popups out;
    // The handler gets an object of its own because both pop-ups start inactive, and it has to be
    // active before they are.
    out.handler = DefaultControls::CreateRect("RatePrompts", canvas, {0, 0})->gameObject();
    out.rate = BuildRatePopUp(canvas);
    out.shareAndRate = BuildShareAndRate(canvas);
    out.handler->AddComponent<RatePopHandler>()->RatePopObj = out.rate;
    if (like) {
        Handle<GameObject> shareAndRate(out.shareAndRate);
        like->onClick.AddListener([shareAndRate] {
            if (GameObject* go = shareAndRate.Get())
                go->SetActive(true);
        });
    }
    return out;
}
