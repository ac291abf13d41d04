/*
 * Builds the race's HUD, pause pop-up and loading page in code and hands back pointers to the
 * parts that change during play. Small helpers make the texts and plates, and the layout constants
 * place them by adding sizes and gaps inward from a screen corner. Build puts the start count, the
 * HUD group, the warning and the pause pop-up on the canvas in that order, so later ones lie over
 * earlier ones. Button presses look up the race manager at the moment of the press, so the pages
 * hold no pointer to it.
 */
#include "scenes/raceui/RaceUi.h"

#include "game/LoadingBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/Tween_Countingmy.h"
#include "scenes/common/UiStyle.h"
#include "scenes/raceui/RaceUiSpeedometer.h"

#include <string>

using UiStyle::Pin;
namespace Edge = UiStyle::Edge;

namespace {

// The HUD's layout, in canvas units from the screen's edges.
constexpr float kMargin = 20.0f;
constexpr float kGap = 12.0f;
// Reserves room for a button that Build does not make, so it has to match that button's real size
// for the plates beside and below to clear it.
constexpr Vector2 kResetSize{130, 64};     // the riding controls' restart button, top left
constexpr Vector2 kInfoSize{300, 100};     // laps and coins, right of it
constexpr Vector2 kPlaceSize{130, 76};     // "1/4", under the restart button
constexpr float kStandingsWidth = 230.0f;
// The row labels are 28 tall, which leaves 2 units between rows.
constexpr float kStandingsRow = 30.0f;
constexpr Vector2 kSpeedSize{230, 110};    // top right
constexpr Vector2 kPauseSize{90, 64};      // left of the speed

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// The text ignores presses, so a label laid over something clickable does not take the press from
// it.
Text* Label(const char* name, Transform* parent, const std::string& text, Vector2 at, Vector2 size, int fontSize,
            Color colour = UiStyle::kText, Text::Alignment alignment = Text::Alignment::MiddleLeft)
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

// The offset is measured from the given corner with y pointing up, so a plate at the top needs a
// negative y and one at the right a negative x.
Image* Plate(const char* name, Transform* parent, Vector2 size, Vector2 edge, Vector2 offset)
{
    Image* plate = DefaultControls::CreateImage(name, parent, size, UiStyle::kHudPlate);
    plate->raycastTarget = false;
    UiStyle::Round(plate, UiStyle::kButtonCorner);
    Pin(RectOf(plate), edge, offset);
    return plate;
}

// Besides returning the hidden pop-up, this writes the sound button's label and icon into `hud`.
GameObject* PausePopUp(Transform* canvas, RaceUi::Hud& hud)
{
    Image* backdrop = DefaultControls::CreatePanel("PausePopUp", canvas, UiStyle::kBackdrop);
    // Tall enough that the last button keeps a margin inside the rounded edge.
    Image* panel = DefaultControls::CreateImage("Panel", backdrop->transform(), {560, 510}, UiStyle::kPanel);
    UiStyle::Round(panel, UiStyle::kPanelCorner);
    Label("Title", panel->transform(), "PAUSED", {0, 175}, {500, 80}, UiStyle::kTitleSize, UiStyle::kAccent,
          Text::Alignment::MiddleCenter);
    // The buttons step down by 85, which leaves 9 between the 76-tall ones. The last is centred at
    // -175 and 64 tall, so it ends at -207, 48 above the panel's lower edge at -255.
    RaceUi::ActionButton("resume", "resume", panel->transform(), "RESUME", {0, 80}, {360, 76}, UiStyle::kButton);
    RaceUi::ActionButton("restart", "restart", panel->transform(), "RESTART", {0, -5}, {360, 76}, UiStyle::kButtonQuiet);
    RaceUi::ActionButton("pauseToHome", "pauseToHome", panel->transform(), "HOME", {0, -90}, {360, 76}, UiStyle::kButtonQuiet);
    Button* sound = RaceUi::ActionButton("sound", "sound", panel->transform(), "SOUND ON", {0, -175}, {360, 64},
                                 UiStyle::kButtonQuiet);
    // The label is reached by its child name, so this depends on CreateButton calling that child
    // "Text".
    hud.soundLabel = sound->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    hud.soundIcon = UiStyle::Icon("SoundIcon", sound->transform(), "sound", {36, 36}, {-140, 0});
    backdrop->gameObject()->SetActive(false);
    return backdrop->gameObject();
}

} // namespace

// The Hud holds plain pointers to objects under the canvas, so they are good for as long as those
// objects exist. Its loadingPage stays null here, since that page comes from a separate call to
// BuildLoadingPage.
RaceUi::Hud RaceUi::Build(Transform* canvas, int racers)
{
    Hud hud;
    // The start count, "3", "2", "1", "GO!", each popping in a second after the one before.
    // Above the bike, which rides in the lower middle of the screen.
    RectTransform* countRoot = DefaultControls::CreateRect("StartCount", canvas, {400, 160});
    RectOf(countRoot)->SetAnchoredPosition({0, 55});
    Tween_Countingmy* count = countRoot->gameObject()->AddComponent<Tween_Countingmy>();
    // NumObj receives the figures in counting order, which also makes "GO!" the last entry, the
    // one hud.go takes below.
    for (const char* figure : {"3", "2", "1", "GO!"}) {
        Text* t = Label(figure, countRoot, figure, {0, 0}, {400, 160}, 120, UiStyle::kAccent, Text::Alignment::MiddleCenter);
        // Zero scale hides a figure while its object stays active, so a test for a visible "GO!"
        // has to look at the scale too, as RaceUiStartCount does.
        t->transform()->SetLocalScale(Vector3::zero());
        count->NumObj.push_back(t->gameObject());
    }
    hud.go = count->NumObj.back();

    // Switching this group off hides the plates and the pause button together. The count, the
    // warning and the pause pop-up hang on the canvas itself and are not affected.
    RectTransform* group = DefaultControls::CreateRect("RaceHud", canvas, {1280, 720});
    // Stretching makes the pinned plates follow the canvas's real edges and not the 1280 by 720
    // starting size.
    group->Stretch();
    hud.group = group->gameObject();
    Transform* g = group;

    // Laps and coins, right of the restart button: each title with its value beside it.
    Image* info = Plate("HudInfo", g, kInfoSize, Edge::TopLeft, {kMargin + kResetSize.x + kGap, -kMargin});
    Label("LapTitle", info->transform(), "LAP", {-75, 24}, {120, 40}, 26, UiStyle::kAccent);
    // The values start a gap right of their titles, so a long title never runs into its number.
    hud.laps = Label("txt_LapCounttxt", info->transform(), "1/1", {72, 24}, {126, 44}, 32);
    Label("CoinTitle", info->transform(), "COINS", {-75, -24}, {120, 40}, 26, UiStyle::kAccent);
    hud.coins = Label("txt_totalcoins", info->transform(), "0", {72, -24}, {126, 44}, 30);

    // The player's place under the restart button, the standings under it.
    Image* placePlate = Plate("PlacePlate", g, kPlaceSize, Edge::TopLeft, {kMargin, -(kMargin + kResetSize.y + kGap)});
    hud.place = Label("txtplayerRank", placePlate->transform(), "1/" + std::to_string(racers), {0, 0}, kPlaceSize, 46,
                      UiStyle::kAccent, Text::Alignment::MiddleCenter);
    // Four racers give 30 * 4 + 12 = 132: four rows plus 6 units of padding at the top and at the
    // bottom.
    const float boardHeight = kStandingsRow * static_cast<float>(racers) + 12.0f;
    // The top lies 20 + 64 + 76 + 2 * 12 = 184 below the screen's edge, one gap under the place
    // plate.
    Image* board = Plate("Standings", g, {kStandingsWidth, boardHeight}, Edge::TopLeft,
                         {kMargin, -(kMargin + kResetSize.y + kPlaceSize.y + 2.0f * kGap)});
    for (int i = 0; i < racers; ++i) {
        // Centres the rows on the plate, first place on top: four racers give y = 45, 15, -15 and
        // -45.
        const float y = 0.5f * kStandingsRow * static_cast<float>(racers - 1) - kStandingsRow * static_cast<float>(i);
        Label(("Place" + std::to_string(i + 1)).c_str(), board->transform(), std::to_string(i + 1) + ".", {-85, y},
              {40, 28}, 22, UiStyle::kAccent);
        // Entry i is the row for place i + 1 and starts empty. These object names count from 0,
        // while the place numbers beside them count from 1.
        hud.standings.push_back(Label(("txtRanks" + std::to_string(i)).c_str(), board->transform(), "", {25, y},
                                      {160, 28}, 22));
    }

    // The speed at the top right, on one line, and the pause button left of it.
    Image* speedPlate = Plate("SpeedPlate", g, kSpeedSize, Edge::TopRight, {-kMargin, -kMargin});
    RaceUiSpeedometer* speed = speedPlate->gameObject()->AddComponent<RaceUiSpeedometer>();
    // The shadow is made before the value so that it lies beneath it, shifted 3 right and 3 down.
    speed->shadow = Label("txt_SpeedShadow", speedPlate->transform(), "0", {3, 15}, {kSpeedSize.x, 72}, 60,
                          Color{0, 0, 0, 0.6f}, Text::Alignment::MiddleCenter);
    speed->value = Label("txt_Speedval", speedPlate->transform(), "0", {0, 18}, {kSpeedSize.x, 72}, 60, UiStyle::kText,
                         Text::Alignment::MiddleCenter);
    Label("txt_Kmh", speedPlate->transform(), "km/h", {0, -36}, {kSpeedSize.x, 32}, 24, UiStyle::kAccent,
          Text::Alignment::MiddleCenter);
    Button* pause = UiStyle::CreateButton("Btn_Pause", g, "", kPauseSize, UiStyle::kButtonQuiet);
    UiStyle::Icon("PauseIcon", pause->transform(), "pause", {40, 40}, {0, 0});
    // The offset is 20 + 230 + 12 = 262 from the right edge, which clears the speed plate by one
    // gap.
    Pin(RectOf(pause), Edge::TopRight, {-(kMargin + kSpeedSize.x + kGap), -kMargin});
    // The arrow keys steer while racing; the back key pauses. The focus only visits the pages.
    pause->navigation = Selectable::Navigation::None;
    // Calls the manager's pause method directly, without an action name. With no manager the press
    // does nothing.
    pause->onClick.AddListener([] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->PauseBtnClick();
    });

    Image* warning = DefaultControls::CreateImage("Wronwayimg", canvas, {520, 90}, Color{0.75f, 0.08f, 0.08f, 0.92f});
    warning->raycastTarget = false;
    RectOf(warning)->SetAnchoredPosition({0, 40});
    Label("Text", warning->transform(), "WRONG WAY!", {0, 0}, {520, 90}, 54, UiStyle::kText, Text::Alignment::MiddleCenter);
    warning->gameObject()->SetActive(false);
    hud.wrongWay = warning->gameObject();

    // Comes after the HUD and the warning so that it covers them, and before the return because it
    // fills in the last fields of `hud`.
    hud.pausePopUp = PausePopUp(canvas, hud);
    return hud;
}

GameObject* RaceUi::BuildLoadingPage(Transform* canvas)
{
    Image* page = DefaultControls::CreatePanel("LoadingPage", canvas, UiStyle::kPanel);
    // The page is hidden by scale and not by deactivation, so it and its LoadingBar stay active.
    // Showing it means restoring the scale.
    page->transform()->SetLocalScale(Vector3::zero());
    Label("Title", page->transform(), "LOADING", {0, 40}, {800, 90}, UiStyle::kTitleSize, UiStyle::kAccent,
          Text::Alignment::MiddleCenter);
    Image* track = DefaultControls::CreateImage("LoadBarBack", page->transform(), {800, 36}, UiStyle::kHudPlate);
    track->raycastTarget = false;
    RectOf(track)->SetAnchoredPosition({0, -200});
    // Has the track's size and position and is made after it, so the fill covers the track as it
    // grows.
    Image* bar = DefaultControls::CreateImage("LoadBar", page->transform(), {800, 36}, UiStyle::kAccent);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    RectOf(bar)->SetAnchoredPosition({0, -200});
    Text* amount = Label("LoadAmount", page->transform(), "Loading... 0 %", {0, -140}, {800, 60}, UiStyle::kBodySize,
                         UiStyle::kText, Text::Alignment::MiddleCenter);
    LoadingBar* loading = page->gameObject()->AddComponent<LoadingBar>();
    loading->loadbar = bar;
    loading->txt_loadAmount = amount;
    return page->gameObject();
}

// The handler finds the manager when pressed and drops the press if there is none.
Button* RaceUi::ActionButton(const char* name, const char* action, Transform* parent, const char* label, Vector2 at,
                     Vector2 size, Color colour)
{
    Button* button = UiStyle::CreateButton(name, parent, label, size, colour);
    RectOf(button)->SetAnchoredPosition(at);
    // The handler owns this copy, so the caller's `action` pointer need not outlive the call.
    const std::string act = action;
    button->onClick.AddListener([act] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->ButtonClickInGame(act);
    });
    return button;
}
