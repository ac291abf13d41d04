/*
 * Builds the race's HUD, pause pop-up and loading page, and returns pointers to the parts that
 * change during play. The start count, the HUD group, the wrong-way warning and the pop-up are
 * separate children of the canvas, so each can be shown or hidden without the others. Clicks go to
 * the race manager, which is looked up at the moment of the click and may be absent. The loading
 * page comes from its own call, so Build leaves hud.loadingPage null.
 */
#include "scenes/RaceUi.h"

#include "menu/LoadingBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/Tween_Countingmy.h"
#include "scenes/UiStyle.h"

#include <string>

namespace {

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// The defaults suit the HUD's left-aligned readouts; headings and pop-up texts pass their own
// colour and centring.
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


// Returns the backdrop, the root of the pop-up, and also fills hud.soundLabel as a side effect.
GameObject* PausePopUp(Transform* canvas, RaceUi::Hud& hud)
{
    Image* backdrop = DefaultControls::CreatePanel("PausePopUp", canvas, UiStyle::kBackdrop);
    Image* panel = DefaultControls::CreateImage("Panel", backdrop->transform(), {560, 460}, UiStyle::kPanel);
    Label("Title", panel->transform(), "PAUSED", {0, 170}, {500, 80}, UiStyle::kTitleSize, UiStyle::kAccent,
          Text::Alignment::MiddleCenter);
    // The first argument names the object and the second is the action sent to the manager; they
    // are equal here but independent of each other.
    RaceUi::ActionButton("resume", "resume", panel->transform(), "RESUME", {0, 70}, {360, 76}, UiStyle::kButton);
    RaceUi::ActionButton("restart", "restart", panel->transform(), "RESTART", {0, -20}, {360, 76}, UiStyle::kButtonQuiet);
    RaceUi::ActionButton("pauseToHome", "pauseToHome", panel->transform(), "HOME", {0, -110}, {360, 76}, UiStyle::kButtonQuiet);
    Button* sound = RaceUi::ActionButton("sound", "sound", panel->transform(), "SOUND OFF", {0, -195}, {360, 64},
                                 UiStyle::kButtonQuiet);
    // Depends on the button's label being a child called "Text" that carries a Text component;
    // renaming that child would break this chain.
    hud.soundLabel = sound->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    // Deactivating the backdrop hides the panel and its buttons too.
    backdrop->gameObject()->SetActive(false);
    return backdrop->gameObject();
}

} // namespace

RaceUi::Hud RaceUi::Build(Transform* canvas, int racers)
{
    Hud hud;
    // The start count, "3", "2", "1", "GO!", each popping in a second after the one before.
    RectTransform* countRoot = DefaultControls::CreateRect("StartCount", canvas, {400, 200});
    RectOf(countRoot)->SetAnchoredPosition({0, -40});
    Tween_Countingmy* count = countRoot->gameObject()->AddComponent<Tween_Countingmy>();
    // The order of this list is the order of NumObj, so the figures must stay in counting order.
    // They all share one spot and start at zero scale, so none covers another before its turn.
    for (const char* figure : {"3", "2", "1", "GO!"}) {
        Text* t = Label(figure, countRoot, figure, {0, 0}, {400, 200}, 150, UiStyle::kAccent, Text::Alignment::MiddleCenter);
        t->transform()->SetLocalScale(Vector3::zero());
        count->NumObj.push_back(t->gameObject());
    }

    RectTransform* group = DefaultControls::CreateRect("RaceHud", canvas, {1280, 720});
    group->Stretch();
    hud.group = group->gameObject();
    Transform* g = group;
    Label("LapTitle", g, "LAP", {-420, 305}, {100, 40}, 26, UiStyle::kAccent);
    hud.laps = Label("txt_LapCounttxt", g, "0/1", {-320, 305}, {140, 44}, 34);
    Label("CoinTitle", g, "COINS", {-420, 258}, {110, 40}, 26, UiStyle::kAccent);
    hud.coins = Label("txt_totalcoins", g, "0", {-300, 258}, {180, 44}, 30);
    hud.place = Label("txtplayerRank", g, "1/" + std::to_string(racers), {-560, 215}, {200, 64}, 48, UiStyle::kAccent);
    // Each racer takes 30 units and the border 12, so six racers give a board 192 tall.
    Image* board = DefaultControls::CreateImage("Standings", g, {220, 30.0f * static_cast<float>(racers) + 12.0f},
                                                Color{0.0f, 0.0f, 0.0f, 0.35f});
    board->raycastTarget = false;
    // The centre drops 15 units per racer while half the height grows by 15, so the top edge stays
    // at y 176 for any field and the board grows downwards.
    RectOf(board)->SetAnchoredPosition({-540, 170 - 15.0f * static_cast<float>(racers)});
    for (int i = 0; i < racers; ++i) {
        // Rows run from the top and are centred on the board: with six racers the first lies at 75
        // and the last at -75.
        const float y = 15.0f * static_cast<float>(racers) - 15.0f - 30.0f * static_cast<float>(i);
        Label(("Place" + std::to_string(i + 1)).c_str(), board->transform(), std::to_string(i + 1) + ".", {-85, y},
              {40, 28}, 22, UiStyle::kAccent);
        // Stored in place order, so standings[0] is the leader's line. The names stay empty until
        // someone fills them, while the place numbers beside them are fixed.
        hud.standings.push_back(Label(("txtRanks" + std::to_string(i)).c_str(), board->transform(), "", {20, y},
                                      {160, 28}, 22));
    }
    Button* pause = DefaultControls::CreateButton("Btn_Pause", g, "II", {90, 64});
    RectOf(pause)->SetAnchoredPosition({330, 305});
    if (Image* image = pause->GetComponent<Image>())
        image->color = UiStyle::kButtonQuiet;
    // Pausing has its own method on the manager, so this button bypasses ActionButton and the
    // action names.
    pause->onClick.AddListener([] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->PauseBtnClick();
    });

    Image* warning = DefaultControls::CreateImage("Wronwayimg", canvas, {520, 90}, Color{0.8f, 0.1f, 0.1f, 0.85f});
    warning->raycastTarget = false;
    RectOf(warning)->SetAnchoredPosition({0, 40});
    Label("Text", warning->transform(), "WRONG WAY!", {0, 0}, {520, 90}, 54, UiStyle::kText, Text::Alignment::MiddleCenter);
    // Starts hidden; the pointer in the HUD is what a caller uses to switch it on and off.
    warning->gameObject()->SetActive(false);
    hud.wrongWay = warning->gameObject();

    // Takes the HUD by reference because the pop-up also supplies its sound label.
    hud.pausePopUp = PausePopUp(canvas, hud);
    return hud;
}

GameObject* RaceUi::BuildLoadingPage(Transform* canvas)
{
    Image* page = DefaultControls::CreatePanel("LoadingPage", canvas, UiStyle::kBackdrop);
    // Hidden by scale and left active, so showing it means restoring the scale, not calling
    // SetActive.
    page->transform()->SetLocalScale(Vector3::zero());
    Image* bar = DefaultControls::CreateImage("LoadBar", page->transform(), {800, 36}, UiStyle::kAccent);
    // As a horizontally filled image the bar shows a share of its width: a fill amount of 0.5
    // shows 400 of the 800 units.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    RectOf(bar)->SetAnchoredPosition({0, -200});
    Text* amount = Label("LoadAmount", page->transform(), "Loading... 0 %", {0, -140}, {800, 60}, UiStyle::kBodySize,
                         UiStyle::kText, Text::Alignment::MiddleCenter);
    // The component gets both the bar and the text, so the two can be kept in step from one place.
    LoadingBar* loading = page->gameObject()->AddComponent<LoadingBar>();
    loading->loadbar = bar;
    loading->txt_loadAmount = amount;
    return page->gameObject();
}

Button* RaceUi::ActionButton(const char* name, const char* action, Transform* parent, const char* label, Vector2 at,
                     Vector2 size, Color colour)
{
    Button* button = DefaultControls::CreateButton(name, parent, label, size);
    RectOf(button)->SetAnchoredPosition(at);
    if (Image* image = button->GetComponent<Image>())
        image->color = colour;
    // The callback owns a copy of the name, so the caller's pointer needn't outlive this call.
    const std::string act = action;
    button->onClick.AddListener([act] {
        if (MyGamemanagermy* manager = MyGamemanagermy::_inst)
            manager->ButtonClickInGame(act);
    });
    return button;
}
