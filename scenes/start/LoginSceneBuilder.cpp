/*
 * Builds the login page as a tree of controls under one canvas and wires it to a single
 * LoginSceneCalls component that sits on the page. Build gives that component its document links
 * first, then creates the controls and stores back the ones the component holds on to: both
 * agreement toggles, the language panel and the loading overlay. The sign-in, language and READ
 * buttons reach the component through a handle tested at each press, while BACK goes past it and
 * loads the menu scene directly.
 */
#include "scenes/start/LoginSceneBuilder.h"

#include "game/LanguageSelection.h"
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
#include "scenes/common/LanguagePanel.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "services/social/LoginSceneCalls.h"

using namespace MenuUi;

namespace {

constexpr Color kSocialBlue = Color::FromBytes(24, 119, 242);

// One agreement row: a check box with its whole sentence (each row its own, so every language can
// word it), and the document's link beside it.
Toggle* AgreementRow(const char* name, Transform* parent, float y, const char* sentence, const char* linkName,
                     std::function<void()> open)
{
    // The toggle is 620 wide around x -150, so with centred placement it ends at 160. The READ
    // button, 160 wide around 340, starts at 260, which leaves 100 between them. Widening either
    // one uses up that gap.
    Toggle* box = DefaultControls::CreateToggle(name, parent, sentence, {620, 48});
    Place(box->gameObject(), {-150, y});
    if (Text* label = box->GetComponentInChildren<Text>(true)) {
        label->color = UiStyle::kText;
        label->fontSize = UiStyle::kLabelSize;
        // Clear of the box (its width and a gap) and ending where the row does, short of the link.
        label->rectTransform()->SetSizeDelta({-60, 0});
        // Half of the 60 taken off the width: in a 620 row the label keeps 560, and moving its
        // centre right by 30 leaves 60 free on the left and nothing on the right. Change both
        // numbers together.
        label->rectTransform()->SetAnchoredPosition({30, 0});
        label->alignment = Text::Alignment::MiddleLeft;
    }
    // The parts are found by their names in the toggle's tree. A part that is not found is passed
    // over and keeps its default look, so a renamed part shows up only on screen.
    if (Transform* background = box->transform()->Find("Background"))
        if (Image* image = background->gameObject()->GetComponent<Image>())
            UiStyle::Round(image, 8.0f);
    if (Transform* check = box->transform()->Find("Background/Checkmark"))
        if (Image* mark = check->gameObject()->GetComponent<Image>())
            mark->color = UiStyle::kButton;
    Button* link = ActionButton(linkName, parent, "READ", {160, 48}, {340, y}, kCard, std::move(open));
    if (Text* text = link->GetComponentInChildren<Text>())
        text->color = UiStyle::kAccent;
    return box;
}

} // namespace

void LoginSceneBuilder::Build(Scene&, const SocialSettings& social)
{
    Canvas* canvas = DefaultControls::CreateCanvas("LoginCanvas");
    Image* page = DefaultControls::CreatePanel("LoginPage", canvas->transform(), kPageBackground);
    Transform* p = page->transform();
    LoginSceneCalls* calls = page->gameObject()->AddComponent<LoginSceneCalls>();
    calls->privacyPolicyUrl = social.privacyPolicyUrl;
    calls->userAgreementUrl = social.userAgreementUrl;
    Handle<LoginSceneCalls> target(calls);
    // Turns a LoginSceneCalls method into a click handler. The handler holds the handle and the
    // method pointer by value, so it outlives this function, and a press after the component is
    // gone does nothing.
    const auto call = [target](void (LoginSceneCalls::*operation)()) {
        return [target, operation] {
            if (LoginSceneCalls* c = target.Get())
                (c->*operation)();
        };
    };

    Label("Title", p, "TILTRIDER", {900, 130}, 96, UiStyle::kAccent, {0, 230}, true);
    Label("Subtitle", p, "SIGN IN", {900, 70}, UiStyle::kTitleSize, UiStyle::kText, {0, 130}, true);

    // The rows sit at 40 and -30, 70 apart; at 48 high each, that leaves 22 between them.
    calls->privacyPolicyCheckbox = AgreementRow("Login_PrivacyBox", p, 40, "I AGREE TO THE PRIVACY POLICY",
                                                "Login_PrivacyPolicy", call(&LoginSceneCalls::PrivacyPolicy));
    calls->userAgreementCheckbox = AgreementRow("Login_AgreementBox", p, -30, "I AGREE TO THE USER AGREEMENT",
                                                "Login_UserAgreement", call(&LoginSceneCalls::UserAgreements));

    ActionButton("Login_Facebook", p, "LOG IN WITH FACEBOOK", {460, 84}, {0, -140}, kSocialBlue,
                 call(&LoginSceneCalls::Facebook));
    ActionButton("Login_Guest", p, "PLAY AS GUEST", {460, 70}, {0, -240}, UiStyle::kButtonQuiet, call(&LoginSceneCalls::Guest));
    Button* language = ActionButton("Login_Language", p, "LANGUAGE", {220, 60}, {0, 0}, kCard,
                                    call(&LoginSceneCalls::OnLanguageSelectionClick));
    // The corner pin decides where the button goes, so the {0, 0} given above carries no layout.
    // The negative offsets lead inward from the top right corner; BACK uses a positive x for the
    // left one.
    UiStyle::Pin(static_cast<RectTransform*>(language->transform()), UiStyle::Edge::TopRight, {-24, -24});
    // Opened from the menu: BACK (and the back key) returns there without signing in.
    Button* back = ActionButton("Login_Back", p, "BACK", {180, 60}, {0, 0}, UiStyle::kButtonQuiet,
                                [] { SceneManager::LoadScene("MenuScene"); });
    back->backButton = true;
    UiStyle::Pin(static_cast<RectTransform*>(back->transform()), UiStyle::Edge::TopLeft, {24, -24});

    // LANGUAGE opens the game's language panel, drawn above the login screen.
    calls->LanguageSelection = LanguagePanel::Build(p)->gameObject();

    // Starts switched off, and the component gets the object itself, so showing the overlay is a
    // matter of activating it.
    Image* loading = DefaultControls::CreatePanel("Login_Loading", p, UiStyle::kBackdrop);
    Label("Text", loading->transform(), "LOADING...", {600, 80}, UiStyle::kTitleSize, UiStyle::kText, {0, 0}, true);
    loading->gameObject()->SetActive(false);
    calls->Loading = loading->gameObject();
}
