/*
 * Describes two pop-ups as Prefabs, each holding a function that builds the object tree under the
 * parent it is given. Both start from Dialog, fill the returned panel with text and buttons, and
 * return the backdrop as the root. The components are added inside that function, so the buttons
 * of each copy act on that copy's own components. The exceptions are the buttons that go to the
 * shared race manager.
 */
#include "scenes/raceui/RacePopups.h"

#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/LevelFailEvents.h"
#include "race/hud/RewardedVideoOffer.h"
#include "race/hud/WatchVedioClosePop.h"
#include "scenes/common/UiStyle.h"
#include "scenes/raceui/RaceFailedResult.h"

namespace {

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// A full-screen backdrop with a centred panel; returns the panel.
Image* Dialog(GameObject*& root, const char* name, Transform* parent, const char* title)
{
    Image* backdrop = DefaultControls::CreatePanel(name, parent, UiStyle::kBackdrop);
    // Passed back by reference because callers need both objects: the root to carry components and
    // be returned, the panel to hold the contents.
    root = backdrop->gameObject();
    Image* panel = DefaultControls::CreateImage("Panel", backdrop->transform(), {620, 380}, UiStyle::kPanel);
    UiStyle::Round(panel, UiStyle::kPanelCorner);
    Text* heading = DefaultControls::CreateText("Title", panel->transform(), title, {560, 80});
    heading->fontSize = UiStyle::kTitleSize;
    heading->bold = true;
    heading->color = UiStyle::kAccent;
    heading->alignment = Text::Alignment::MiddleCenter;
    RectOf(heading)->SetAnchoredPosition({0, 120});
    return panel;
}

Button* DialogButton(Image* panel, const char* name, const char* label, Vector2 position, Vector2 size, Color color)
{
    Button* button = UiStyle::CreateButton(name, panel->transform(), label, size, color, 24);
    RectOf(button)->SetAnchoredPosition(position);
    return button;
}

Text* BodyText(const char* name, Image* panel, const char* text, Vector2 position)
{
    Text* body = DefaultControls::CreateText(name, panel->transform(), text, {580, 60});
    body->fontSize = UiStyle::kBodySize;
    body->bold = true;
    body->color = UiStyle::kText;
    body->alignment = Text::Alignment::MiddleCenter;
    // The text takes no pointer hits, so it cannot block what lies beneath it.
    body->raycastTarget = false;
    RectOf(body)->SetAnchoredPosition(position);
    return body;
}

} // namespace

Prefab RacePopups::WatchVideoPopUp()
{
    return Prefab("WatchVideoPopUp", [](Transform* parent) {
        GameObject* root = nullptr;
        Image* panel = Dialog(root, "WatchVideoPopUp", parent, "CRASHED!");
        auto* offer = panel->gameObject()->AddComponent<RewardedVideoOffer>();
        offer->readyText = "Watch a video to continue the race?";
        // The label starts out with the same string as readyText, which therefore has to be
        // assigned first.
        offer->offerText = BodyText("Offer", panel, offer->readyText.c_str(), {0, 30});
        WatchVedioClosePop* pop = root->AddComponent<WatchVedioClosePop>();
        // The click handlers keep a Handle instead of the raw pointer and ask it at each press; if
        // it yields null, the press does nothing.
        Handle<WatchVedioClosePop> revive(pop);
        DialogButton(panel, "Btn_Watch", "WATCH VIDEO", {-140, -110}, {240, 80}, UiStyle::kButton)
            ->onClick.AddListener([revive] {
                if (WatchVedioClosePop* p = revive.Get())
                    p->WatchVideoToResume();
            });
        // The back key answers as NO THANKS does (not while an ad covers the offer).
        Button* close = DialogButton(panel, "Btn_Close", "NO THANKS", {140, -110}, {240, 80}, UiStyle::kButtonQuiet);
        close->backButton = true;
        close->onClick.AddListener([revive] {
            if (WatchVedioClosePop* p = revive.Get())
                p->ClosePop();
        });
        return root;
    });
}

Prefab RacePopups::LevelFailedPopUp()
{
    return Prefab("LevelFailedPopUP", [](Transform* parent) {
        GameObject* root = nullptr;
        Image* panel = Dialog(root, "LevelFailedPopUP", parent, "LEVEL FAILED");
        // The label is assigned after AddComponent returns. Should OnEnable run before that, its
        // null check skips the write and the plain "CRASHED" stays until the next enabling.
        root->AddComponent<RaceFailedResult>()->result = BodyText("Result", panel, "CRASHED", {0, 55});
        Handle<LevelFailEvents> events(root->AddComponent<LevelFailEvents>());
        // Makes a click handler from a pointer to a member function, so the three buttons share
        // one null check. Both lambdas capture by value, because the locals of this builder are
        // gone by the time a button is pressed.
        const auto onEvents = [events](void (LevelFailEvents::*action)()) {
            return [events, action] {
                if (LevelFailEvents* e = events.Get())
                    (e->*action)();
            };
        };
        // The free-coins and share buttons are the race manager's, by their action names.
        const auto onManager = [](const char* action) {
            // The manager is looked up at the press, not when the pop-up is built, so the handler
            // follows whichever instance is current and does nothing without one. Only the pointer
            // to the action name is kept, so pass string literals, which live as long as the
            // program.
            return [action] {
                if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
                    manager->ButtonClickInGame(action);
            };
        };
        DialogButton(panel, "Btn_RetryLF", "RETRY", {-200, -35}, {180, 80}, UiStyle::kButton)
            ->onClick.AddListener(onEvents(&LevelFailEvents::LFRetray));
        DialogButton(panel, "Btn_HomeLF", "HOME", {0, -35}, {180, 80}, UiStyle::kButtonQuiet)
            ->onClick.AddListener(onEvents(&LevelFailEvents::LFHome));
        DialogButton(panel, "Btn_MGLF", "MORE GAMES", {200, -35}, {180, 80}, UiStyle::kButtonQuiet)
            ->onClick.AddListener(onEvents(&LevelFailEvents::LfMoreGames));
        DialogButton(panel, "FreeBtnLF", "FREE COINS", {-100, -130}, {180, 60}, UiStyle::kButtonQuiet)
            ->onClick.AddListener(onManager("freecash"));
        DialogButton(panel, "ShareBtn_Fail", "SHARE", {100, -130}, {180, 60}, UiStyle::kButtonQuiet)
            ->onClick.AddListener(onManager("wshare"));
        return root;
    });
}
