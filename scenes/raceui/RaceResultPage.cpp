#include "scenes/raceui/RaceResultPage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/Tween_Finishmy.h"
#include "race/hud/Tween_LCmy.h"
#include "scenes/common/UiStyle.h"
#include "scenes/raceui/RaceResultPanel.h"
#include "scenes/raceui/RaceUi.h"

#include <string>

namespace {

constexpr float kOffScreen = 1400.0f;  // canvas units: where the sliding panels wait
// The results panel, canvas units from the page's centre: rows in its left part, the stars, the
// balance and the double reward in its right one.
constexpr float kPanelY = -15.0f;
constexpr float kPanelWidth = 920.0f;
constexpr float kPanelHeight = 390.0f;
constexpr float kRowWidth = 540.0f;
constexpr float kRowsX = -160.0f;
constexpr float kSideX = 300.0f;

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

Color Transparent(Color c)
{
    c.a = 0.0f;
    return c;
}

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
Text* Row(const char* name, Transform* rows, const char* title, float y, GameObject*& row)
{
    Image* box = Box(name, rows, {kOffScreen, y}, {kRowWidth, 42}, Color{1.0f, 1.0f, 1.0f, 0.08f});
    UiStyle::Round(box, UiStyle::kButtonCorner);
    Label("Title", box->transform(), title, {-110, 0}, {280, 40}, UiStyle::kLabelSize, UiStyle::kAccent,
          Text::Alignment::MiddleLeft);
    row = box->gameObject();
    return Label("Value", box->transform(), "", {130, 0}, {240, 40}, UiStyle::kButtonTextSize, UiStyle::kText,
                 Text::Alignment::MiddleRight);
}

// A small chequered flag on a pole, the finish's own sign.
GameObject* ChequeredFlag(const char* name, Transform* parent, Vector2 at)
{
    constexpr int kColumns = 5, kRows = 3;
    constexpr float kSquare = 14.0f;
    RectTransform* flag = DefaultControls::CreateRect(name, parent, {kColumns * kSquare + 8, kRows * kSquare + 8});
    flag->SetAnchoredPosition(at);
    Box("Pole", flag, {-(kColumns * kSquare) * 0.5f - 6, -14}, {5, 70}, Color::FromBytes(210, 214, 224));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const bool dark = (row + column) % 2 == 0;
            Box("Square", flag,
                {(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSquare,
                 (static_cast<float>(row) - (kRows - 1) * 0.5f) * kSquare + 6},
                {kSquare, kSquare}, dark ? Color::FromBytes(20, 22, 30) : Color::FromBytes(240, 240, 245));
        }
    return flag->gameObject();
}

// A band of the page as tall as the 16:9 layout, held to one edge of the screen: its children
// keep their layout positions and follow that edge on a taller screen.
Transform* Band(const char* name, Transform* page, Vector2 edge)
{
    RectTransform* band = DefaultControls::CreateRect(name, page, {1280, 720});
    UiStyle::Pin(band, edge, {0, 0});
    return band;
}

// A hidden button (scale 0) that makes its entry with the page and passes its action name.
GameObject* PageButton(const char* name, const char* action, Transform* page, const char* label, Vector2 at,
                       Vector2 size, Color colour)
{
    Button* button = RaceUi::ActionButton(name, action, page, label, at, size, colour);
    button->transform()->SetLocalScale(Vector3::zero());
    return button->gameObject();
}

} // namespace

RaceResultPage::Page RaceResultPage::Build(Transform* canvas, const char* levelTitle, int laps)
{
    Page out;
    Tween_LCmy* tweens = canvas->gameObject()->AddComponent<Tween_LCmy>();
    RectTransform* page = DefaultControls::CreateRect("LevelFinishPage", canvas, {1280, 720});
    page->Stretch();
    out.page = page->gameObject();
    page->gameObject()->AddComponent<Tween_LCmy::PageEntry>();
    Transform* p = page;

    Image* alpha = DefaultControls::CreatePanel("AlphaBG", p, Transparent(UiStyle::kBackdrop));
    tweens->AlphaBG = alpha->gameObject();
    // The title rows hold to the top of the screen and the button row to its bottom; the results
    // stay in the middle (on a screen taller than 16:9 the space goes between them).
    Transform* top = Band("TopRows", p, UiStyle::Edge::Top);
    Transform* bottom = Band("BottomRow", p, UiStyle::Edge::Bottom);
    tweens->TopBar = Box("TopBar", top, {-kOffScreen, 300}, {1280, 100}, Transparent(UiStyle::kPanel))->gameObject();
    tweens->DownBar = Box("DownBar", bottom, {kOffScreen, -295}, {1280, 110}, Transparent(UiStyle::kPanel))->gameObject();
    Text* title = Label("Ttl", top, "RACE FINISHED", {0, 300}, {700, 90}, UiStyle::kTitleSize, Transparent(UiStyle::kAccent));
    title->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    tweens->Ttl = title->gameObject();
    out.result = title;

    Image* levelBar = Box("Panle_LevelBar", top, {-kOffScreen, 215}, {520, 56}, UiStyle::kButtonQuiet);
    UiStyle::Round(levelBar, UiStyle::kButtonCorner);
    Label("Text", levelBar->transform(), levelTitle, {0, 0}, {500, 50}, UiStyle::kBodySize, UiStyle::kText);
    tweens->Panle_LevelBar = levelBar->gameObject();

    // The results panel: the rows on its left, the stars, the balance and the double reward on
    // its right, all inside its rounded edge.
    Image* panelFrame = Box("Panel_Alpha", p, {0, kPanelY}, {kPanelWidth, kPanelHeight}, Transparent(UiStyle::kPanel));
    UiStyle::Round(panelFrame, UiStyle::kPanelCorner);
    tweens->Panel_Alpha = panelFrame->gameObject();
    RectTransform* rows = DefaultControls::CreateRect("Rows", p, {kRowWidth, kPanelHeight});
    rows->SetAnchoredPosition({kRowsX, kPanelY});
    Transform* r = rows;

    // The stars won, three pictures that light up with the result.
    RectTransform* icon = DefaultControls::CreateRect("Icon", p, {260, 80});
    icon->SetAnchoredPosition({kSideX, kPanelY + 130});
    RaceResultPanel* panel = page->gameObject()->AddComponent<RaceResultPanel>();
    for (int i = 0; i < 3; ++i)
        panel->starIcons[static_cast<std::size_t>(i)] =
            UiStyle::Icon(i == 0 ? "Star1" : i == 1 ? "Star2" : "Star3", icon, "star_empty", {72, 72},
                          {-84.0f + 84.0f * static_cast<float>(i), 0.0f});
    icon->SetLocalScale(Vector3::zero());
    tweens->Icon = icon->gameObject();

    Image* rewardBox = Box("Panel_TS", r, {0, 140}, {kRowWidth, 60}, Color{1.0f, 1.0f, 1.0f, 0.12f});
    UiStyle::Round(rewardBox, UiStyle::kButtonCorner);
    Label("Title", rewardBox->transform(), "COINS WON", {-110, 0}, {280, 50}, UiStyle::kBodySize, UiStyle::kAccent,
          Text::Alignment::MiddleLeft);
    UiStyle::Icon("Coin", rewardBox->transform(), "coin", {40, 40}, {80, 0});
    out.reward = Label("txt_reward", rewardBox->transform(), "0", {170, 0}, {150, 50}, 40, UiStyle::kText,
                       Text::Alignment::MiddleRight);
    rewardBox->transform()->SetLocalScale(Vector3::zero());
    tweens->Panel_TS = rewardBox->gameObject();

    panel->levelLaps = laps;
    panel->place = Row("Panel_TD", r, "POSITION", 80, tweens->Panel_TD);
    panel->stars = Row("Panel_CO", r, "STARS", 32, tweens->Panel_CO);
    panel->laps = Row("Panel_HS", r, "LAPS", -16, tweens->Panel_HS);
    Row("Panel_OD", r, "MODE", -64, tweens->Panel_OD)->text = levelTitle;
    Row("Panel_MS", r, "REWARD x2", -112, tweens->Panel_MS)->text = "ONE VIDEO";
    // The race time rides in below the last row, with it.
    GameObject* timeRow = nullptr;
    panel->time = Row("Panel_RT", tweens->Panel_MS->transform(), "TIME", -48, timeRow);
    static_cast<RectTransform*>(timeRow->transform())->SetAnchoredPosition({0, -48});

    Image* total = Box("Panel_TC", p, {kSideX, kPanelY + 40}, {260, 56}, Color{0.0f, 0.0f, 0.0f, 0.4f});
    UiStyle::Round(total, UiStyle::kButtonCorner);
    Label("Title", total->transform(), "BALANCE", {-62, 0}, {130, 44}, UiStyle::kSmallSize, UiStyle::kAccent);
    panel->balance = Label("Value", total->transform(), "0", {62, 0}, {130, 44}, UiStyle::kLabelSize, UiStyle::kText);
    total->transform()->SetLocalScale(Vector3::zero());
    tweens->Panel_TC = total->gameObject();
    Image* balanceTop = Box("TotalCons_Top", top, {520, 215}, {220, 56}, Color{0.0f, 0.0f, 0.0f, 0.4f});
    UiStyle::Round(balanceTop, UiStyle::kButtonCorner);
    UiStyle::Icon("Coin", balanceTop->transform(), "coin", {36, 36}, {-80, 0});
    panel->balanceTop = Label("Value", balanceTop->transform(), "0", {20, 0}, {160, 50}, UiStyle::kBodySize, UiStyle::kAccent);
    balanceTop->transform()->SetLocalScale(Vector3::zero());
    tweens->TotalCons_Top = balanceTop->gameObject();

    tweens->Btn_Home = PageButton("Btn_Home", "lvlFinishToHome", bottom, "HOME", {-520, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Retry = PageButton("Btn_Retry", "restart", bottom, "RETRY", {-330, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Share = PageButton("Btn_Share", "wshare", bottom, "SHARE", {-140, -295}, {170, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_MG = PageButton("Btn_MG", "moregames", bottom, "MORE GAMES", {50, -295}, {190, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_like_lc = PageButton("Btn_like_lc", "Flike", bottom, "LIKE", {240, -295}, {150, 80}, UiStyle::kButtonQuiet);
    tweens->Btn_Next = PageButton("Btn_Next", "next", bottom, "NEXT", {480, -295}, {240, 90}, UiStyle::kButton);
    // The page's second share button stays out of sight: the row at the bottom has one already.
    tweens->Share_Btn = PageButton("Share_Btn", "wshare", top, "SHARE", {520, 215}, {160, 56}, UiStyle::kButtonQuiet);
    tweens->Share_Btn->SetActive(false);
    Button* twice = UiStyle::CreateButton("Btn_Doublereward", p, "2X REWARD", {260, 64}, UiStyle::kButton);
    RectOf(twice)->SetAnchoredPosition({kSideX, kPanelY - 60});
    twice->onClick.AddListener([] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->ButtonClickInGame("2Xreward");
    });
    twice->gameObject()->SetActive(false);
    tweens->Btn_Doublereward = twice->gameObject();
    out.doubleReward = twice->gameObject();

    // The finish flags either side of the title, on the canvas above the page's backdrop.
    Tween_Finishmy* banners = canvas->gameObject()->AddComponent<Tween_Finishmy>();
    GameObject* right = ChequeredFlag("obj_Right", top, {420, 300});
    GameObject* left = ChequeredFlag("obj_left", top, {-420, 300});
    right->transform()->SetLocalScale(Vector3::zero());
    left->transform()->SetLocalScale(Vector3::zero());
    banners->obj_Right = right;
    banners->obj_left = left;

    page->gameObject()->SetActive(false);
    return out;
}
