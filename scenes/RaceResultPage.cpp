/*
 * Builds the whole results page in its starting pose: parts wait off screen, at zero scale or
 * fully transparent, and their objects are handed to the tween components that bring them in.
 * Three receivers share the work. Tween_LCmy and Tween_Finishmy get the objects to move,
 * RaceResultPanel gets the texts it refills from the race results, and the returned Page gives the
 * caller the page, the title, the reward text and the double reward button. The page is left
 * inactive, so the caller has to activate it once the race is over.
 */
#include "scenes/RaceResultPage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/Tween_Finishmy.h"
#include "race/Tween_LCmy.h"
#include "scenes/RaceResultPanel.h"
#include "scenes/RaceUi.h"
#include "scenes/UiStyle.h"

#include <string>

namespace {

// The layout is 1280 wide, so its edge is at 640. A 560 wide row centred at 1400 starts at 1120,
// and even a 1280 wide bar starts at 760, so both are out of view.
constexpr float kOffScreen = 1400.0f;  // canvas units: where the sliding panels wait

// The cast is unchecked: pass only components of UI elements, whose transform is a RectTransform.
RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// Keeps red, green and blue, so a fade in has to raise alpha alone to reach the intended colour.
Color Transparent(Color c)
{
    c.a = 0.0f;
    return c;
}

// Labels don't take pointer hits, so a text lying over a button can't swallow its clicks.
Text* Label(const char* name, Transform* parent, const std::string& text, Vector2 at, Vector2 size, int fontSize,
            Color colour, Text::Alignment alignment = Text::Alignment::MiddleCenter)
{
    Text* t = DefaultControls::CreateText(name, parent, text, size);
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = alignment;
    t->bold = true;
    t->raycastTarget = false;
    RectOf(t)->SetAnchoredPosition(at);
    return t;
}

Image* Box(const char* name, Transform* parent, Vector2 at, Vector2 size, Color colour)
{
    Image* image = DefaultControls::CreateImage(name, parent, size, colour);
    image->raycastTarget = false;
    RectOf(image)->SetAnchoredPosition(at);
    return image;
}

// One row of the results: a title and a value, sliding in from the right.
Text* Row(const char* name, Transform* page, const char* title, float y, GameObject*& row)
{
    // The title spans -270 to 30 and the value 30 to 270 inside a box reaching 280 each way, so
    // the two meet without overlapping.
    Image* box = Box(name, page, {kOffScreen, y}, {560, 44}, Color{1.0f, 1.0f, 1.0f, 0.08f});
    Label("Title", box->transform(), title, {-120, 0}, {300, 40}, 26, UiStyle::kAccent, Text::Alignment::MiddleLeft);
    // The row's object goes out through the reference, straight into a tween slot, while the
    // returned value text goes to whoever fills it in.
    row = box->gameObject();
    return Label("Value", box->transform(), "", {150, 0}, {240, 40}, 28, UiStyle::kText, Text::Alignment::MiddleRight);
}

// A band of the page as tall as the 16:9 layout, held to one edge of the screen: its children
// keep their layout positions and follow that edge on a taller screen.
Transform* Band(const char* name, Transform* page, Vector2 edge)
{
    // On a canvas 800 tall the top band's centre lies 40 above the page's centre, so a child at y
    // 300 ends up at 340, still 60 below the screen's top edge.
    RectTransform* band = DefaultControls::CreateRect(name, page, {1280, 720});
    UiStyle::Pin(band, edge, {0, 0});
    return band;
}

// A hidden button (scale 0) that makes its entry with the page and passes its action name.
GameObject* PageButton(const char* name, const char* action, Transform* page, const char* label, Vector2 at,
                       Vector2 size, Color colour)
{
    // The action name is bound in RaceUi::ActionButton; this adds only the zero scale that the
    // entry tween starts from.
    Button* button = RaceUi::ActionButton(name, action, page, label, at, size, colour);
    button->transform()->SetLocalScale(Vector3::zero());
    return button->gameObject();
}

} // namespace

RaceResultPage::Page RaceResultPage::Build(Transform* canvas, const char* levelTitle, int laps)
{
    Page out;
    // Sits on the canvas and not on the page, so deactivating the page doesn't deactivate this
    // component with it.
    Tween_LCmy* tweens = canvas->gameObject()->AddComponent<Tween_LCmy>();
    RectTransform* page = DefaultControls::CreateRect("LevelFinishPage", canvas, {1280, 720});
    page->Stretch();
    out.page = page->gameObject();
    // Unlike Tween_LCmy, this one belongs to the page's own object and so shares its active state.
    page->gameObject()->AddComponent<Tween_LCmy::PageEntry>();
    Transform* p = page;

    // Created before the page's other children, so they are drawn over it.
    Image* alpha = DefaultControls::CreatePanel("AlphaBG", p, Transparent(UiStyle::kBackdrop));
    tweens->AlphaBG = alpha->gameObject();
    // The title rows hold to the top of the screen and the button row to its bottom; the results
    // stay in the middle (on a screen taller than 16:9 the space goes between them).
    Transform* top = Band("TopRows", p, UiStyle::Edge::Top);
    Transform* bottom = Band("BottomRow", p, UiStyle::Edge::Bottom);
    // The two bars start on opposite sides, this one on the left and DownBar on the right, both
    // with alpha 0.
    tweens->TopBar = Box("TopBar", top, {-kOffScreen, 300}, {1280, 100}, Transparent(UiStyle::kPanel))->gameObject();
    tweens->DownBar = Box("DownBar", bottom, {kOffScreen, -295}, {1280, 110}, Transparent(UiStyle::kPanel))->gameObject();
    Text* title = Label("Ttl", top, "RACE FINISHED", {0, 300}, {700, 90}, UiStyle::kTitleSize, Transparent(UiStyle::kAccent));
    // Flattened in height only, so the title can unfold vertically; it is transparent as well, so
    // both scale and alpha must be raised before it can be read.
    title->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    tweens->Ttl = title->gameObject();
    out.result = title;

    Image* levelBar = Box("Panle_LevelBar", top, {-kOffScreen, 215}, {520, 56}, UiStyle::kButtonQuiet);
    Label("Text", levelBar->transform(), levelTitle, {0, 0}, {500, 50}, 30, UiStyle::kText);
    tweens->Panle_LevelBar = levelBar->gameObject();
    tweens->Panel_Alpha = Box("Panel_Alpha", p, {0, -20}, {760, 330}, Transparent(UiStyle::kPanel))->gameObject();

    Image* icon = Box("Icon", p, {-470, 40}, {130, 130}, UiStyle::kAccent);
    Label("Text", icon->transform(), "FINISH", {0, 0}, {130, 50}, 26, UiStyle::kPanel);
    icon->transform()->SetLocalScale(Vector3::zero());
    tweens->Icon = icon->gameObject();

    Image* rewardBox = Box("Panel_TS", p, {0, 110}, {560, 60}, Color{1.0f, 1.0f, 1.0f, 0.12f});
    Label("Title", rewardBox->transform(), "COINS WON", {-120, 0}, {300, 50}, 30, UiStyle::kAccent, Text::Alignment::MiddleLeft);
    // The reward text is returned to the caller and isn't given to RaceResultPanel, which
    // therefore never overwrites it.
    out.reward = Label("txt_reward", rewardBox->transform(), "0", {150, 0}, {240, 50}, 40, UiStyle::kText,
                       Text::Alignment::MiddleRight);
    rewardBox->transform()->SetLocalScale(Vector3::zero());
    tweens->Panel_TS = rewardBox->gameObject();

    // Lives on the page's object, next to the texts it refreshes.
    RaceResultPanel* panel = page->gameObject()->AddComponent<RaceResultPanel>();
    panel->levelLaps = laps;
    // Rows are 44 tall and 48 apart, from y 50 down to -142, which leaves 4 units between
    // neighbours. Each call fills both a panel text and the matching tween slot.
    panel->place = Row("Panel_TD", p, "POSITION", 50, tweens->Panel_TD);
    panel->stars = Row("Panel_CO", p, "STARS", 2, tweens->Panel_CO);
    panel->laps = Row("Panel_HS", p, "LAPS", -46, tweens->Panel_HS);
    // This value and the one below don't change during the race, so they are written once here and
    // the panel gets no pointer to them.
    Row("Panel_OD", p, "MODE", -94, tweens->Panel_OD)->text = levelTitle;
    Row("Panel_MS", p, "REWARD x2", -142, tweens->Panel_MS)->text = "ONE VIDEO";

    Image* total = Box("Panel_TC", p, {250, -195}, {300, 50}, Color{0.0f, 0.0f, 0.0f, 0.4f});
    Label("Title", total->transform(), "BALANCE", {-70, 0}, {160, 44}, 24, UiStyle::kAccent);
    panel->balance = Label("Value", total->transform(), "0", {70, 0}, {140, 44}, 26, UiStyle::kText);
    total->transform()->SetLocalScale(Vector3::zero());
    tweens->Panel_TC = total->gameObject();
    // The balance is shown a second time in the top band; the panel writes the same figure to both
    // texts.
    Image* balanceTop = Box("TotalCons_Top", top, {520, 300}, {220, 56}, Color{0.0f, 0.0f, 0.0f, 0.4f});
    panel->balanceTop = Label("Value", balanceTop->transform(), "0", {0, 0}, {200, 50}, 30, UiStyle::kAccent);
    balanceTop->transform()->SetLocalScale(Vector3::zero());
    tweens->TotalCons_Top = balanceTop->gameObject();

    // The button row shares y -295 inside the bottom band. The strings are dispatcher actions, so
    // changing one here means changing its handling in the race manager too.
    tweens->Btn_Home = PageButton("Btn_Home", "lvlFinishToHome", bottom, "HOME", {-520, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Retry = PageButton("Btn_Retry", "restart", bottom, "RETRY", {-330, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Share = PageButton("Btn_Share", "wshare", bottom, "SHARE", {-140, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_MG = PageButton("Btn_MG", "moregames", bottom, "MORE GAMES", {50, -295}, {190, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_like_lc = PageButton("Btn_like_lc", "Flike", bottom, "LIKE", {240, -295}, {150, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Next = PageButton("Btn_Next", "next", bottom, "NEXT", {480, -295}, {240, 90}, UiStyle::kButton);
    // A second share button with the same action as Btn_Share, but held to the top band.
    tweens->Share_Btn = PageButton("Share_Btn", "wshare", top, "SHARE", {520, 215}, {160, 56}, UiStyle::kButtonQuiet);
    // Not made with PageButton: it is hidden by its active flag instead of zero scale, so it must
    // be activated before it can show, and it is then at full size.
    Button* twice = UiStyle::CreateButton("Btn_Doublereward", p, "2X REWARD", {260, 64}, UiStyle::kButton);
    RectOf(twice)->SetAnchoredPosition({-200, -195});
    twice->onClick.AddListener([] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->ButtonClickInGame("2Xreward");
    });
    twice->gameObject()->SetActive(false);
    tweens->Btn_Doublereward = twice->gameObject();
    out.doubleReward = twice->gameObject();

    // The finish banners, on the canvas above the page's backdrop.
    Tween_Finishmy* banners = canvas->gameObject()->AddComponent<Tween_Finishmy>();
    // Both banners are children of the page and vanish with it, although the component that holds
    // them sits on the canvas.
    Image* right = Box("obj_Right", p, {470, 150}, {260, 60}, Color{0.95f, 0.95f, 0.95f, 1.0f});
    Label("Text", right->transform(), "FINISH", {0, 0}, {240, 50}, 34, UiStyle::kPanel);
    Image* left = Box("obj_left", p, {-470, 150}, {260, 60}, Color{0.95f, 0.95f, 0.95f, 1.0f});
    Label("Text", left->transform(), "FINISH", {0, 0}, {240, 50}, 34, UiStyle::kPanel);
    right->transform()->SetLocalScale(Vector3::zero());
    left->transform()->SetLocalScale(Vector3::zero());
    banners->obj_Right = right->gameObject();
    banners->obj_left = left->gameObject();

    // Done last, when the tween slots, the panel's texts and the returned pointers have all been
    // filled.
    page->gameObject()->SetActive(false);
    return out;
}
