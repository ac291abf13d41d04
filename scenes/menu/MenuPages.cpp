/*
 * Builds the menu's canvas pages and pop-ups in code and wires them to their controllers. Each
 * Build function creates its widgets, connects their taps to MenuManagermy or another controller,
 * and stores the texts, images and objects that change later in the fields of the controllers and
 * tweens. Much of it starts hidden, either at zero scale or inactive. BuildLevels and BuildMap
 * both identify a level by its position in the list, so they need the same list. BuildCoinPanel
 * has to run before BuildDailyBonus, which takes the coin text from the menu.
 */
#include "scenes/menu/MenuPages.h"

#include "game/CountText.h"
#include "game/GroupedNumber.h"
#include "game/RewardManager.h"
#include "game/ui/Tween_Packsmy.h"
#include "menu/MenuManagermy.h"
#include "menu/Tween_Menumy.h"
#include "menu/Tween_Modemy.h"
#include "menu/Tween_mappagemy.h"
#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/DailyBonusChk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/control/SteeringAssist.h"
#include "race/hud/RewardedVideoOffer.h"
#include "race/replay/GhostRider.h"
#include "scenes/common/LanguagePanel.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "scenes/menu/MenuProfileCard.h"
#include "services/promo/ExitGamePage.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace MenuUi;

namespace {

constexpr int kStars = 3;
constexpr Vector2 kRowSize{220, 150};
// The steps are larger than kRowSize by 20 across and 10 down; those differences are the gaps
// between level rows.
constexpr float kRowStepX = 240.0f;
constexpr float kRowStepY = 160.0f;
constexpr int kRowsPerLine = 5;
constexpr Color kTrackInk = Color::FromBytes(30, 36, 60);
constexpr Color kDifficultyInk = Color::FromBytes(214, 92, 28);  // the difficulty marks on a level row

// A title element of the home page: a filled strip (its fill animates in) with a word on it,
// starting at zero size.
GameObject* TitleStrip(const char* name, Transform* parent, const char* word, Vector2 size, Vector2 centre, int fontSize,
                       Color strip, Color ink)
{
    Image* image = DefaultControls::CreateImage(name, parent, size, strip);
    image->raycastTarget = false;
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // The strip is hidden twice over, by an empty fill here and by zero scale below, so both have
    // to be raised before it shows.
    image->SetFillAmount(0.0f);
    Place(image->gameObject(), centre);
    // An empty word leaves a plain bar, as Ttl_4 uses for its underline; its font size and ink
    // then have no effect.
    if (*word)
        Label("Word", image->transform(), word, size, fontSize, ink, {0, 0}, true);
    image->transform()->SetLocalScale(Vector3::zero());
    return image->gameObject();
}

// A closed track drawn as dots inside `box`: the level's centre line, or an outline made up
// from the level number when the level has no file.
void TrackOutline(Transform* parent, const MenuLevelTable::Level& level, int levelIndex, Vector2 box, int dots,
                  float dotSize, Color ink)
{
    std::vector<Vector2> points;
    // A track with one or two points cannot enclose anything, so it gets the made-up outline too,
    // just like a level without a file.
    if (level.track.size() >= 3) {
        for (const LevelPoint& p : level.track)
            points.push_back({p.x, p.z});
    } else {
        // The wave has 2, 3 or 4 lobes, repeating every three levels, and the level number also
        // shifts its phase, so levels 0 and 3 share two lobes but differ in shape. The radius
        // stays within 0.78 and 1.22, which keeps the curve from crossing itself, and the width is
        // stretched by 1.6.
        const int lobes = 2 + levelIndex % 3;
        for (int k = 0; k < 24; ++k) {
            const float angle = static_cast<float>(k) / 24.0f * 2.0f * Mathf::PI;
            const float radius = 1.0f + 0.22f * Mathf::Sin(angle * static_cast<float>(lobes) + static_cast<float>(levelIndex));
            points.push_back({Mathf::Cos(angle) * radius * 1.6f, Mathf::Sin(angle) * radius});
        }
    }
    if (points.empty())
        return;
    // The bounding box of the points gives both the scale and the centre, so a track drawn far
    // from its world origin still lands in the middle of the box.
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (Vector2 p : points) {
        lo = {Mathf::Min(lo.x, p.x), Mathf::Min(lo.y, p.y)};
        hi = {Mathf::Max(hi.x, p.x), Mathf::Max(hi.y, p.y)};
    }
    // One scale serves both axes, so the track keeps its proportions, and a margin of one dot is
    // kept on each side. In the 204 x 62 picture with dots of 4, the usable area is 196 x 54: a
    // track 400 m by 200 m fits at min(0.49, 0.27) = 0.27. The small floor avoids dividing by zero
    // when all points lie on one line along an axis.
    const float scale = Mathf::Min((box.x - dotSize * 2) / Mathf::Max(hi.x - lo.x, 1e-3f),
                                   (box.y - dotSize * 2) / Mathf::Max(hi.y - lo.y, 1e-3f));
    const Vector2 mid = (lo + hi) * 0.5f;
    // Running length at each point, plus one last entry for the segment that leads back to the
    // first point. The list is therefore one longer than points, and its last value is the length
    // of the whole loop.
    std::vector<float> along{0.0f};
    for (std::size_t i = 0; i < points.size(); ++i)
        along.push_back(along.back() + (points[(i + 1) % points.size()] - points[i]).magnitude());
    // Dots are spaced evenly by length rather than by control point, so closely set points don't
    // bunch them up. The last dot stops one step short of the full length, because the loop's end
    // is where dot 0 already sits.
    for (int d = 0; d < dots; ++d) {
        const float s = along.back() * static_cast<float>(d) / static_cast<float>(dots);
        std::size_t i = 0;
        // Stops at the segment that contains s; the bound keeps i on the last point at most, whose
        // segment is the closing one, so along[i + 1] stays inside the list.
        while (i + 1 < points.size() && along[i + 1] < s)
            ++i;
        // Two identical neighbouring points make a segment of zero length; the floor keeps the
        // division below finite.
        const float segment = Mathf::Max(along[i + 1] - along[i], 1e-6f);
        const Vector2 p = Vector2::Lerp(points[i], points[(i + 1) % points.size()], (s - along[i]) / segment);
        Image* dot = DefaultControls::CreateImage("Dot", parent, {dotSize, dotSize}, ink);
        dot->raycastTarget = false;
        Place(dot->gameObject(), (p - mid) * scale);
    }
}

// Hands the panel's children to the pop-up's tween as they are at this moment. Call it after the
// last widget has been added, since anything created later is missing from Packs and takes no part
// in the animation.
Tween_Packsmy* PopupAnimation(GameObject* root, Image* panel)
{
    Tween_Packsmy* packs = root->AddComponent<Tween_Packsmy>();
    for (Transform* child : panel->transform()->children())
        packs->Packs.push_back(child->gameObject());
    return packs;
}

// Adds a CLOSE button that passes the pop-up to the controller's closePop and also answers the
// back key. The pop-up is held through a handle and the controller is looked up at the tap, so the
// callback keeps no raw pointer to either.
Button* CloseButton(Transform* panel, Vector2 centre, GameObject* popup)
{
    Handle<GameObject> target(popup);
    Button* close = ActionButton("Close", panel, "CLOSE", {200, 64}, centre, UiStyle::kButtonQuiet, [target] {
        if (MenuManagermy::inst)
            MenuManagermy::inst->closePop(target.Get());
    });
    close->backButton = true;
    return close;
}

} // namespace

// Lays out the title strips, the main buttons, the bottom row, the free-coins button and the
// profile card. Everything that Tween_Menumy works on is handed over through its fields, so a
// widget replaced here must be assigned there again.
GameObject* MenuPages::BuildHome(MenuManagermy& menu, Transform* parent)
{
    Image* page = DefaultControls::CreatePanel("HomePage", parent, kPageBackground);
    Transform* p = page->transform();
    Tween_Menumy* tween = page->gameObject()->AddComponent<Tween_Menumy>();
    tween->Ttl_1 = TitleStrip("Ttl_1", p, "TILT", {330, 120}, {-190, 190}, 96, UiStyle::kAccent, kTrackInk);
    tween->Ttl_2 = TitleStrip("Ttl_2", p, "RIDER", {400, 120}, {200, 190}, 96, UiStyle::kButton, UiStyle::kText);
    tween->Ttl_3 = TitleStrip("Ttl_3", p, "MOTORBIKE RACING", {560, 48}, {0, 100}, 30, kCard, UiStyle::kText);
    tween->Ttl_4 = TitleStrip("Ttl_4", p, "", {460, 8}, {0, 64}, 1, UiStyle::kAccent, UiStyle::kAccent);

    MenuButton(menu, "RaceBtn", "RaceBtn", p, "PLAY", {340, 110}, {0, -40}, UiStyle::kButton);
    MenuButton(menu, "HomeToBikeSelection", "HomeToBikeSelection", p, "GARAGE", {340, 76}, {0, -150},
               UiStyle::kButtonQuiet);
    MenuButton(menu, "Btn_Replays", "Replays", p, "REPLAYS", {300, 50}, {0, -222}, UiStyle::kButtonQuiet);

    Handle<MenuManagermy> target(&menu);
    // Turns a MenuManagermy member function without arguments into a tap callback. The controller
    // is fetched through the handle at each tap, and the tap does nothing once it is gone.
    const auto call = [target](void (MenuManagermy::*operation)()) {
        return [target, operation] {
            if (MenuManagermy* m = target.Get())
                (m->*operation)();
        };
    };
    struct Corner {
        const char* name;
        const char* label;
        std::function<void()> onClick;
    };
    // The order counts: the tween fields below are filled by index, so moving an entry here means
    // moving its assignment as well. The entry count is repeated in the array size and in the loop
    // bound.
    const Corner row[] = {
        {"Btn_Store", "STORE", [target] { if (MenuManagermy* m = target.Get()) m->ButtonName("store"); }},
        {"Btn_Set", "SETTINGS", [target] { if (MenuManagermy* m = target.Get()) m->ButtonName("settings"); }},
        {"Btn_Mg", "MORE GAMES", [target] { if (MenuManagermy* m = target.Get()) m->ButtonName("moregames"); }},
        {"Btn_SignIn", "SIGN IN", call(&MenuManagermy::SigninBtnclick)},
        {"Btn_LB", "RANKING", call(&MenuManagermy::OnLeaderboardClick)},
        {"Btn_Ach", "AWARDS", call(&MenuManagermy::OnAchievementsClick)},
    };
    GameObject* buttons[6] = {};
    for (int i = 0; i < 6; ++i) {
        // Buttons 160 wide every 172 units leave gaps of 12: the first is centred at -540 and the
        // sixth at 320, which leaves the right end of the line to QUIT at 520.
        const float x = -540.0f + 172.0f * static_cast<float>(i);
        Button* b = ActionButton(row[i].name, p, row[i].label, {160, 62}, {x, -290}, kCard, row[i].onClick);
        if (Text* label = b->GetComponentInChildren<Text>())
            label->fontSize = kSmallSize;
        b->transform()->SetLocalScale(Vector3::zero());
        buttons[i] = b->gameObject();
    }
    tween->Btn_Store = buttons[0];
    tween->Btn_Set = buttons[1];
    tween->Btn_Mg = buttons[2];
    tween->Btn_SignIn = buttons[3];
    tween->Btn_LB = buttons[4];
    tween->Btn_Ach = buttons[5];
    Button* exit = ActionButton("Btn_Exit", p, "QUIT", {150, 62}, {520, -290}, UiStyle::kButtonQuiet, [target] {
        MenuManagermy* m = target.Get();
        // The configured exit page is tried first; the game's own QUIT GAME? pop-up, built by
        // BuildPopups, opens only when that call returns false.
        if (m && !ExitGamePage::ShowIfConfigured())
            MenuManagermy::SetScaleOne(m->ExitPage);
    });
    if (Text* label = exit->GetComponentInChildren<Text>())
        label->fontSize = kSmallSize;
    // The back key on the home page is the device's: the native bridge asks whether to quit (or
    // shows the exit page), so QUIT is not this page's back button.

    Button* freeCoins = MenuButton(menu, "Btn_FreeCash_social", "freecash", p, "FREE COINS", {220, 64}, {-510, 310},
                                   UiStyle::kButton);
    freeCoins->transform()->SetLocalScale(Vector3::zero());
    // The button is inactive as well as scaled to zero, so scaling it up alone does not bring it
    // onto the screen.
    freeCoins->gameObject()->SetActive(false);
    tween->Btn_FreeCash_social = freeCoins->gameObject();
    MenuProfileCard::Build(p);
    return page->gameObject();
}

// Creates the coin counter and stores its text in menu.txt_totalcoins, which BuildDailyBonus reads
// later. The panel is returned at zero scale, and it ignores taps so that it never blocks what
// lies beneath it.
GameObject* MenuPages::BuildCoinPanel(MenuManagermy& menu, Transform* parent)
{
    Image* panel = DefaultControls::CreateImage("Panel_Coins", parent, {250, 62}, kCard);
    panel->raycastTarget = false;
    UiStyle::Round(panel, UiStyle::kButtonCorner);
    Place(panel->gameObject(), {500, 310});
    CoinIcon(panel->transform(), {-90, 0}, 36);
    menu.txt_totalcoins = Label("TotalCoins", panel->transform(), "0", {170, 50}, 34, UiStyle::kAccent, {25, 0}, true);
    panel->transform()->SetLocalScale(Vector3::zero());
    return panel->gameObject();
}

// Builds the three mode cards, the way back and a shortcut to the garage. Each card's action
// string serves both as its object name and as the action given to MenuButton, so renaming one
// changes the other.
GameObject* MenuPages::BuildModes(MenuManagermy& menu, Transform* parent)
{
    GameObject* page = BackdropPage("ModePage", parent, "SELECT MODE", kPageBackground);
    Transform* p = page->transform();
    struct Mode {
        const char* action;
        const char* title;
        const char* line;
        Color color;
    };
    const Mode modes[] = {
        {"Career", "CAREER", "15 levels, win to unlock the next", UiStyle::kButton},
        {"quickRace", "QUICK RACE", "One race against the field", UiStyle::kButtonQuiet},
        {"Freeride", "FREE RIDE", "Ride the track at your pace", kRide},
    };
    GameObject* cards[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The button's own label stays empty because the card carries two labels of its own, a
        // title and a line of description. The cards are centred at x = -380, 0 and 380.
        Button* card = MenuButton(menu, modes[i].action, modes[i].action, p, "", {330, 320},
                                  {-380.0f + 380.0f * static_cast<float>(i), 10}, modes[i].color);
        Label("Name", card->transform(), modes[i].title, {310, 60}, 44, UiStyle::kText, {0, 40}, true);
        Label("Line", card->transform(), modes[i].line, {290, 70}, kSmallSize, UiStyle::kText, {0, -50});
        cards[i] = card->gameObject();
    }
    MenuButton(menu, "careerToBack", "careerToBack", p, "BACK", {160, 64}, {-545, 310}, UiStyle::kButtonQuiet)
        ->backButton = true;
    MenuButton(menu, "ModesToBikeSelection", "ModesToBikeSelection", p, "GARAGE", {260, 70}, {0, -280},
               UiStyle::kButtonQuiet);
    Tween_Modemy* tween = page->AddComponent<Tween_Modemy>();
    // Cards are matched to tween fields by their order in modes; the field named timeattack
    // receives the FREE RIDE card.
    tween->career = cards[0];
    tween->quickerace = cards[1];
    tween->timeattack = cards[2];
    return page;
}

// Creates one row per level and appends its parts to the lists in menu.sets, menu.locks_lvls and
// rewards.winstars. Each of these lists gets exactly one entry per level, in level order, so index
// n means the same level in all of them. Skipping an entry for some level would shift all later
// ones, and a second call would append a second set.
GameObject* MenuPages::BuildLevels(MenuManagermy& menu, RewardManager& rewards,
                                   const std::vector<MenuLevelTable::Level>& levels, Transform* parent)
{
    GameObject* page = BackdropPage("LevelsPage", parent, "CAREER", kPageBackground);
    Transform* p = page->transform();
    MenuButton(menu, "LevelsToBack", "LevelsToBack", p, "BACK", {160, 64}, {-545, 310}, UiStyle::kButtonQuiet)
        ->backButton = true;
    MenuButton(menu, "LevelsToBikeSelection", "LevelsToBikeSelection", p, "GARAGE", {260, 64}, {0, -300},
               UiStyle::kButtonQuiet);
    Handle<MenuManagermy> target(&menu);
    for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
        const MenuLevelTable::Level& level = levels[static_cast<std::size_t>(n)];
        const Vector2 centre{-480.0f + kRowStepX * static_cast<float>(n % kRowsPerLine),
                             170.0f - kRowStepY * static_cast<float>(n / kRowsPerLine)};
        // The row's object name is the level index counted from 0, while the label below shows it
        // from 1, so row "0" reads L1.
        Button* row = DefaultControls::CreateButton(std::to_string(n), p, "", kRowSize);
        Place(row->gameObject(), centre);
        if (Image* card = row->GetComponent<Image>()) {
            card->color = kCard;
            UiStyle::Round(card, UiStyle::kButtonCorner);
        }
        Handle<GameObject> rowObject(row->gameObject());
        // SelectLvl is given the row object itself rather than a number, so what identifies the
        // level has to stay on that object.
        row->onClick.AddListener([target, rowObject] {
            if (MenuManagermy* m = target.Get())
                m->SelectLvl(rowObject.Get());
        });
        Transform* r = row->transform();

        Image* picture = DefaultControls::CreateImage("LevelPicture", r, {204, 62}, kLocked);
        picture->raycastTarget = false;
        Place(picture->gameObject(), {0, 34});
        TrackOutline(picture->transform(), level, n, {204, 62}, 28, 4, kTrackInk);
        menu.sets.alllvlImgs.push_back(picture);
        // The track's difficulty in the picture's corner: one mark for a learner track, up to five.
        if (level.difficulty > 0)
            Label("Difficulty", r, std::string(static_cast<std::size_t>(level.difficulty), '>'), {90, 24}, 20, kDifficultyInk,
                  {52, 52}, true);

        menu.sets.txt_playtxt.push_back(Label("PlayText", r, "L" + std::to_string(n + 1), {110, 40}, 32, kLocked, {-50, -18}, true));
        menu.sets.txt_Laps.push_back(Label("Laps", r, CountText(level.laps, "LAP", "LAPS"), {105, 26}, 18, kLocked, {-55, -52}));
        menu.sets.txt_howmanyRacers.push_back(
            Label("Racers", r, CountText(level.racers, "RACER", "RACERS"), {105, 26}, 18, kLocked, {55, -52}));

        MenuManagermy::starDisImgs empty;
        RewardManager::stars lit;
        // Each star is a pair at one spot: a hollow one that stays visible and a lit one, created
        // after it and inactive. Lighting a star is therefore a matter of activating an object.
        // The pairs stand at x = 35, 65 and 95.
        for (int s = 0; s < kStars; ++s) {
            const Vector2 at{35.0f + 30.0f * static_cast<float>(s), -18};
            Image* hollow = UiStyle::Icon("StarEmpty", r, "star_empty", {26, 26}, {0, 0}, kLocked);
            Place(hollow->gameObject(), at);
            empty.imgs.push_back(hollow);
            Image* star = UiStyle::Icon("Star", r, "star", {26, 26}, {0, 0});
            Place(star->gameObject(), at);
            star->gameObject()->SetActive(false);
            lit.ActiveStars.push_back(star->gameObject());
        }
        menu.sets.starsinactiv.push_back(empty);
        rewards.winstars.push_back(lit);

        Image* strip = DefaultControls::CreateImage("Strip", r, {kRowSize.x, 6}, kLocked);
        strip->raycastTarget = false;
        // Half the row height down and half the strip's thickness up again: -75 + 3 = -72, so the
        // strip ends flush with the row's lower edge.
        Place(strip->gameObject(), {0, -kRowSize.y * 0.5f + 3});
        menu.sets.alllvlStrips.push_back(strip);

        // The lock covers the row but lets taps through: a locked row still takes the tap.
        Image* lock = DefaultControls::CreateImage("Lock", r, kRowSize, Color::FromBytes(8, 10, 20, 170));
        lock->raycastTarget = false;
        UiStyle::Round(lock, UiStyle::kButtonCorner);
        UiStyle::Icon("LockIcon", lock->transform(), "lock", {34, 34}, {-70, 0}, kMuted);
        Label("Locked", lock->transform(), "LOCKED", {124, 40}, UiStyle::kLabelSize, kMuted, {17, 0}, true);
        // The lock is left active on each row, the first level included; unlocked rows have to be
        // uncovered through this list.
        menu.locks_lvls.push_back(lock->gameObject());
    }
    return page;
}

// Builds the track page: one large outline per level on the left, and laps, racers and rewards on
// the right. The texts start empty and are stored in rewards, to be filled in for the chosen
// level.
GameObject* MenuPages::BuildMap(MenuManagermy& menu, RewardManager& rewards,
                                const std::vector<MenuLevelTable::Level>& levels, Transform* parent)
{
    GameObject* page = BackdropPage("MapPage", parent, "TRACK", kPageBackground);
    Transform* p = page->transform();
    MenuButton(menu, "MapToBack", "MapToBack", p, "BACK", {160, 64}, {-545, 310}, UiStyle::kButtonQuiet)
        ->backButton = true;
    Tween_mappagemy* tween = page->AddComponent<Tween_mappagemy>();

    Image* mapBox = DefaultControls::CreateImage("MapBox", p, {620, 420}, Color::FromBytes(214, 220, 232));
    Place(mapBox->gameObject(), {-270, 0});
    GameObject* maps = DefaultControls::CreateRect("Maps", mapBox->transform(), {580, 380})->gameObject();
    // The outlines lie on top of one another in the same box, so all start inactive and one at a
    // time is meant to show. Child n of Maps is the map of level n, and that order has to match
    // the level rows.
    for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
        GameObject* map = DefaultControls::CreateRect("Map" + std::to_string(n + 1), maps->transform(), {580, 380})->gameObject();
        // Same drawing as the small picture on the level row, but with 90 larger dots instead of
        // 28, because the box is far bigger.
        TrackOutline(map->transform(), levels[static_cast<std::size_t>(n)], n, {560, 360}, 90, 9, kTrackInk);
        map->SetActive(false);
    }
    menu.mapsParent = maps;

    Image* info = DefaultControls::CreateImage("Info", p, {440, 420}, kCard);
    UiStyle::Round(info, UiStyle::kPanelCorner);
    Place(info->gameObject(), {290, 0});
    Transform* i = info->transform();
    rewards.txt_totalLaps = Label("TotalLaps", i, "", {400, 50}, 40, UiStyle::kText, {0, 160}, true);
    rewards.txt_totalRacers = Label("TotalRacers", i, "", {400, 50}, 40, UiStyle::kText, {0, 105}, true);
    Label("RewardsName", i, "REWARDS", {400, 34}, kSmallSize, kMuted, {0, 50});
    const char* const places[] = {"1ST", "2ND", "3RD"};
    // Three places are listed even though a level's rewards may hold more, as the fallback values
    // do with four. The amounts go into txt_lvlrewards in order of place, first place at index 0.
    for (int place = 0; place < 3; ++place) {
        const float y = 10.0f - 40.0f * static_cast<float>(place);
        Label("Place", i, places[place], {120, 34}, 26, kMuted, {-120, y}, true);
        CoinIcon(i, {-10, y}, 24);
        Text* amount = Label("Reward", i, "", {160, 34}, 28, UiStyle::kAccent, {95, y}, true);
        amount->alignment = Text::Alignment::MiddleLeft;
        rewards.txt_lvlrewards.push_back(amount);
    }
    Label("MaxName", i, "WIN UP TO", {400, 30}, kSmallSize, kMuted, {0, -115});
    rewards.txt_maxReward = Label("MaxReward", i, "", {400, 44}, 36, UiStyle::kAccent, {0, -150}, true);
    Button* next = MenuButton(menu, "BikeSelection", "BikeSelection", p, "SELECT BIKE", {300, 76}, {290, -270}, UiStyle::kButton);
    // The tween receives the three parts that make up the page's content; the title and BACK are
    // left out of its list.
    tween->obj1 = {mapBox->gameObject(), info->gameObject(), next->gameObject()};
    return page;
}

// Builds the store, free-coins, settings, exit and share pop-ups. PopupFrame puts each new frame
// into the one variable root, so everything that needs a pop-up's root, such as its close button,
// its animation and its menu field, must be done before the next PopupFrame call.
void MenuPages::BuildPopups(MenuManagermy& menu, Transform* parent)
{
    GameObject* root = nullptr;

    Image* store = PopupFrame(root, "StorePopup", parent, "STORE", {640, 420});
    Label("Offer", store->transform(), "Out of coins? Watch a short video for free coins.", {560, 80}, UiStyle::kBodySize,
          UiStyle::kText, {0, 50});
    MenuButton(menu, "freecash", "freecash", store->transform(), "FREE COINS", {280, 76}, {0, -60}, UiStyle::kButton);
    CloseButton(store->transform(), {0, -150}, root);
    PopupAnimation(root, store);
    menu.store = root;

    Image* coins = PopupFrame(root, "FreeCashPopup", parent, "FREE COINS", {640, 420});
    // The amount in the text comes from the controller's constant, so the promise on screen
    // follows when that constant changes. The same string becomes the first text on the label and
    // the offer's readyText.
    const std::string offer = "Watch a video and get " + std::to_string(MenuManagermy::kFreeCoinsReward) + " coins.";
    auto* coinsOffer = coins->gameObject()->AddComponent<RewardedVideoOffer>();
    coinsOffer->readyText = offer;
    coinsOffer->offerText = Label("Offer", coins->transform(), offer, {560, 80}, UiStyle::kBodySize, UiStyle::kText, {0, 50});
    MenuButton(menu, "watchvedio", "watchvedio", coins->transform(), "WATCH VIDEO", {280, 76}, {0, -60}, kRide);
    CloseButton(coins->transform(), {0, -150}, root);
    PopupAnimation(root, coins);
    menu.freecash = root;

    Image* settings = PopupFrame(root, "SettingsPopup", parent, "SETTINGS", {640, 600});
    Button* sound = MenuButton(menu, "sound", "sound", settings->transform(), "SOUND ON", {320, 76}, {0, 150}, UiStyle::kButton);
    // The caption, the icon and both pictures go to the controller, so it can switch the button
    // between sound on and off without loading or searching for anything.
    menu.soundtxt = sound->GetComponentInChildren<Text>();
    menu.soundIcon = UiStyle::Icon("SoundIcon", sound->transform(), "sound", {40, 40}, {-125, 0});
    menu.soundOnPicture = UiStyle::Picture("sound");
    menu.soundOffPicture = UiStyle::Picture("sound_off");
    // The gear stands left of the title, whose box ends short of it: a long word shrinks instead
    // of running under the gear.
    UiStyle::Icon("SettingsIcon", settings->transform(), "settings", {48, 48}, {-262, 245});
    // For a title centred on the panel, a width of 460 puts its left edge at -230, just clear of
    // the gear, whose right edge is at -262 + 24 = -238.
    if (Transform* title = settings->transform()->Find("Title"))
        static_cast<RectTransform*>(title)->SetSizeDelta({460, 70});
    // The ghost of the best run in career races, on or off; the label says how it is.
    const auto ghostLabel = std::make_shared<Handle<Text>>();
    // The callback has to change the label of the very button it is being passed to, and that
    // label does not exist yet. It therefore captures a shared, still empty handle, which is
    // filled in right after the button is created.
    Button* ghost = ActionButton("Btn_Ghost", settings->transform(), GhostRider::Enabled() ? "GHOST ON" : "GHOST OFF",
                                 {250, 66}, {-130, 70}, UiStyle::kButtonQuiet, [ghostLabel] {
                                     // The setting is flipped first and then read back for the
                                     // label, so the text shows what GhostRider reports rather
                                     // than what the tap intended.
                                     GhostRider::SetEnabled(!GhostRider::Enabled());
                                     if (Text* label = ghostLabel->Get())
                                         label->text = GhostRider::Enabled() ? "GHOST ON" : "GHOST OFF";
                                 });
    *ghostLabel = ghost->GetComponentInChildren<Text>();
    // The steering assist beside it, on or off.
    const auto assistLabel = std::make_shared<Handle<Text>>();
    // Same arrangement as the ghost button: the first caption comes from the current setting, and
    // the shared handle is filled once the label exists.
    Button* assist = ActionButton("Btn_Assist", settings->transform(), SteeringAssist::Enabled() ? "ASSIST ON" : "ASSIST OFF",
                                  {250, 66}, {130, 70}, UiStyle::kButtonQuiet, [assistLabel] {
                                      SteeringAssist::SetEnabled(!SteeringAssist::Enabled());
                                      if (Text* label = assistLabel->Get())
                                          label->text = SteeringAssist::Enabled() ? "ASSIST ON" : "ASSIST OFF";
                                  });
    *assistLabel = assist->GetComponentInChildren<Text>();
    MenuButton(menu, "privacy", "privacy", settings->transform(), "PRIVACY POLICY", {320, 66}, {0, -5},
               UiStyle::kButtonQuiet);
    Handle<MenuManagermy> target(&menu);
    ActionButton("Btn_Share", settings->transform(), "SHARE", {320, 66}, {0, -80}, UiStyle::kButtonQuiet, [target] {
        if (MenuManagermy* m = target.Get())
            m->shareAndRatePops(1);
    });
    // The language panel is built under the same parent as the pop-ups rather than inside the
    // settings panel, so it doesn't become one of the children animated with the settings.
    LanguagePanel::AddOpenButton(settings->transform(), 0, -155, LanguagePanel::Build(parent));
    CloseButton(settings->transform(), {0, -240}, root);
    // Comes last for this panel so that the sound, ghost, assist, privacy, share, language and
    // close buttons are all among the children it collects.
    PopupAnimation(root, settings);
    menu.settingsPop = root;

    // This pop-up has neither a CLOSE button nor a tween; NO does the closing and also answers the
    // back key while the question is open.
    Image* exit = PopupFrame(root, "ExitPage", parent, "QUIT GAME?", {560, 320});
    // NO on the left and YES on the right, as the back key's exit dialog has them.
    MenuButton(menu, "noToExit", "noToExit", exit->transform(), "NO", {200, 76}, {-120, -50}, UiStyle::kButtonQuiet)
        ->backButton = true;
    MenuButton(menu, "yesToExit", "yesToExit", exit->transform(), "YES", {200, 76}, {120, -50}, UiStyle::kButton);
    menu.ExitPage = root;

    // The share pop-up is switched on and off rather than scaled: shareAndRatePops(1) activates it.
    Image* share = PopupFrame(root, "SharePop", parent, "SHARE", {560, 340});
    Label("Line", share->transform(), "Tell your friends about Tiltrider!", {500, 60}, UiStyle::kBodySize, UiStyle::kText, {0, 30});
    ActionButton("Btn_ShareNow", share->transform(), "SHARE", {200, 70}, {-115, -80}, UiStyle::kButton, [target] {
        if (MenuManagermy* m = target.Get())
            m->Share();
    });
    // Holds this pop-up's own root, because CLOSE deactivates the object directly; closePop, which
    // the other pop-ups' CLOSE buttons call, is not used here.
    Handle<GameObject> sharePop(root);
    ActionButton("Btn_ShareClose", share->transform(), "CLOSE", {200, 70}, {115, -80}, UiStyle::kButtonQuiet, [sharePop] {
        if (GameObject* go = sharePop.Get())
            go->SetActive(false);
    })->backButton = true;
    root->SetActive(false);
    menu.sharePop = root;

    // These four stay active and are hidden by scale alone, so they are shown by scaling them up,
    // as QUIT does with ExitPage. Another pop-up of this kind has to be added to the list, or it
    // would be left at the scale it was built with.
    for (GameObject* popup : {menu.store, menu.freecash, menu.settingsPop, menu.ExitPage})
        MenuManagermy::SetScaleZero(popup);
}

// Builds the daily bonus panel with a claim card per day, and a separate object that holds the
// reference for opening it. The DailyBonus component gets its buttons, state texts and animated
// objects through its lists.
void MenuPages::BuildDailyBonus(MenuManagermy& menu, Transform* parent)
{
    GameObject* root = nullptr;
    Image* panel = PopupFrame(root, "DailyBonus", parent, "DAILY BONUS", {1120, 440});
    DailyBonus* bonus = root->AddComponent<DailyBonus>();
    // Takes the text that BuildCoinPanel has stored in the menu; if this ran first, the bonus
    // would not be given the coin counter.
    bonus->MenuTotalText = menu.txt_totalcoins;
    Text* line = Label("Line", panel->transform(), "Come back every day for bigger gifts!", {900, 40}, UiStyle::kBodySize,
                       UiStyle::kText, {0, 120});
    bonus->anims.push_back(line->gameObject());
    Handle<DailyBonus> target(bonus);
    // kLastDay is itself a valid day, hence the <=, and kDayCoins needs an entry for each day from
    // 0 up to it. Days are counted from 0 in the lists and in ClaimButtonClick, and from 1 on the
    // cards.
    for (int day = 0; day <= DailyBonus::kLastDay; ++day) {
        const float x = -450.0f + 150.0f * static_cast<float>(day);
        Button* claim = ActionButton(("ClaimDay" + std::to_string(day)).c_str(), panel->transform(), "", {136, 190}, {x, -40},
                                     kCard, [target, day] {
                                         if (DailyBonus* b = target.Get())
                                             b->ClaimButtonClick(day);
                                     });
        // A card cannot be claimed until something makes it interactable; until then the grey,
        // partly transparent disabled colour is its look.
        claim->interactable = false;
        claim->colors.disabledColor = Color::FromBytes(150, 150, 160, 200);
        if (Image* card = claim->GetComponent<Image>())
            UiStyle::Round(card, UiStyle::kButtonCorner);
        Label("Day", claim->transform(), "DAY " + std::to_string(day + 1), {130, 36}, UiStyle::kLabelSize, UiStyle::kText,
              {0, 68}, true);
        CoinIcon(claim->transform(), {0, 22}, 46);
        Label("Coins", claim->transform(), GroupedNumber(DailyBonus::kDayCoins[static_cast<std::size_t>(day)]), {130, 36},
              UiStyle::kButtonTextSize, UiStyle::kAccent, {0, -22}, true);
        // State texts and buttons are appended together once per day, so the same index reaches
        // both. The anims list is one ahead, because the line of text above the cards was added
        // first.
        bonus->DaysStateTexts.push_back(
            Label("State", claim->transform(), "", {130, 30}, UiStyle::kSmallSize, UiStyle::kText, {0, -66}, true));
        bonus->DaysClaimButtons.push_back(claim);
        bonus->anims.push_back(claim->gameObject());
    }
    // The way out without a claim: the panel covers the whole menu while it shows.
    // The back key closes it too, rather than reaching past it to the exit dialog.
    ActionButton("BonusClose", panel->transform(), "CLOSE", {200, 56}, {0, -180}, UiStyle::kButtonQuiet, [target] {
        if (DailyBonus* b = target.Get())
            b->Close();
    })->backButton = true;
    // Deactivated only after the panel is complete; unlike the scaled pop-ups, it has to be
    // switched on to be seen.
    root->SetActive(false);

    // The opener sits on an object of its own, outside the bonus panel, so it stays active while
    // the panel it refers to is switched off.
    DailyBonusChk* opener = GameObject::Create("DailyBonusChk")->AddComponent<DailyBonusChk>();
    opener->DailyBonusObj = root;
}
