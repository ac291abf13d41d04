/*
 * Assembles the menu scene: the record owner, sound and persistent objects come first, then the
 * controller with its level data, then the canvas and its pages. Each page builder receives the
 * controller, and the object it returns is stored in the controller's matching field. Pages live
 * under PanelSet, while the daily bonus, house ads and loading page hang directly from the canvas.
 * Most pages are hidden by scaling them to zero, not by deactivating them.
 */
#include "scenes/menu/MenuSceneBuilder.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/GameSounds.h"
#include "game/LoadingBar.h"
#include "game/RewardManager.h"
#include "game/SoundManager.h"
#include "menu/MenuManagermy.h"
#include "menu/Tween_Menumy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/FocusMark.h"
#include "scenes/common/HouseAdPages.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "scenes/menu/MenuGarage.h"
#include "scenes/menu/MenuLevelTable.h"
#include "scenes/menu/MenuPages.h"
#include "scenes/menu/MenuReplays.h"
#include "scenes/menu/MenuVideoAd.h"
#include "scenes/raceui/RacePopups.h"
#include "services/ads/BannerPlacement.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// The cast is unchecked, so c must sit on a canvas element whose transform really is a
// RectTransform.
RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// Makes a child object with a source that stays silent until something plays it. Children are
// added in call order, which matters to code that finds a source by its position.
AudioSource* AddSource(const char* name, Transform* parent, bool loop)
{
    AudioSource* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetLoop(loop);
    return source;
}

// The loading page: hidden (scale 0) until a scene change shows it.
LoadingBar* CreateLoadingPage(Transform* canvas)
{
    Image* page = DefaultControls::CreatePanel("LoadingPage", canvas, MenuUi::kPageBackground);
    page->transform()->SetLocalScale(Vector3::zero());
    MenuUi::Label("Title", page->transform(), "TILTRIDER", {900, 140}, 96, UiStyle::kAccent, {0, 80}, true);
    Image* bar = DefaultControls::CreateImage("LoadBar", page->transform(), {800, 36}, UiStyle::kAccent);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // A filled image is drawn in proportion to this amount, 0 to 1, so the bar starts empty to
    // match the 0 % label.
    bar->SetFillAmount(0.0f);
    RectOf(bar)->SetAnchoredPosition({0, -200});
    Text* amount = DefaultControls::CreateText("LoadAmount", page->transform(), "Loading... 0 %", {800, 60});
    amount->fontSize = UiStyle::kBodySize;
    amount->color = UiStyle::kText;
    amount->alignment = Text::Alignment::MiddleCenter;
    RectOf(amount)->SetAnchoredPosition({0, -140});
    LoadingBar* loading = page->gameObject()->AddComponent<LoadingBar>();
    // The component is given its bar and label here, as it does not look them up in this function.
    loading->loadbar = bar;
    loading->txt_loadAmount = amount;
    return loading;
}

} // namespace

// Creates the three sources in a fixed order: music, race music, effects. The race music has no
// field on the manager and is reached as the second child, so a new source must not be inserted
// before it.
void MenuSceneBuilder::CreateSoundManager()
{
    GameObject* go = GameObject::Create("SoundManager");
    SoundManager* manager = go->AddComponent<SoundManager>();
    manager->music_audio_source = AddSource("MusicSource", go->transform(), true);
    // The second child plays under a race; the race manager restarts it, the finish stops it.
    AudioSource* raceMusic = AddSource("RaceMusic", go->transform(), true);
    raceMusic->SetClip(GameSounds::Load("parked"));
    raceMusic->SetVolume(0.4f);
    // Reverses AddSource's default, while the disabled state on the next line keeps the music from
    // starting in the menu.
    raceMusic->playOnAwake = true;
    raceMusic->SetEnabled(false);
    manager->sound_audio_source = AddSource("EffectsSource", go->transform(), false);
    // Positions in both lists are the clips' indices: parked is 0 and menu_music 1 here, and in
    // the effects button is 0 and level_complete 5. Append new clips at the end so the existing
    // indices hold.
    manager->bg_clips = {GameSounds::Load("parked"), GameSounds::Load("menu_music")};
    manager->sound_clips = {GameSounds::Load("button"), GameSounds::Load("hurt"),     GameSounds::Load("cheer"),
                            GameSounds::Load("respawn"), GameSounds::Load("coins"), GameSounds::Load("level_complete")};
}

void MenuSceneBuilder::CreatePersistentObject()
{
    DontDestoryV* persistent = GameObject::Create("DontDestoryV")->AddComponent<DontDestoryV>();
    persistent->WatchVideoPopUp = RacePopups::WatchVideoPopUp();
    persistent->LevelFailedPopUP = RacePopups::LevelFailedPopUp();
}

void MenuSceneBuilder::EnsureRecordOwner()
{
    // An owner that already exists is kept, so returning to the menu does not load over the
    // running record.
    if (GameDataHandler::Instance)
        return;
    GameObject* data = GameObject::Create("GameDataHandler");
    GameDataHandler* handler = data->AddComponent<GameDataHandler>();
    // Keeps the object when the next scene loads, so the race sees the same record as the menu.
    Component::DontDestroyOnLoad(data);
    // Loaded now, so the controllers find the record when they are made. The handler's first
    // enable loads once more, which normalises a fresh record as the boot's second load does.
    handler->NoInternetLoadGameData();
}

void MenuSceneBuilder::Build(Scene&)
{
    // Must come before the controllers are added below, as they read the record when they are
    // made.
    EnsureRecordOwner();
    CreateSoundManager();
    CreatePersistentObject();

    const std::vector<MenuLevelTable::Level> levels =
        MenuLevelTable::Load(std::filesystem::path(Application::dataPath()) / "levels");

    GameObject* controller = GameObject::Create("MenuManager");
    MenuManagermy* menu = controller->AddComponent<MenuManagermy>();
    RewardManager* rewards = controller->AddComponent<RewardManager>();
    // Adds one entry per level to each of the three lists, so the same index means the same level
    // in all of them and in the pages built from levels.
    for (const MenuLevelTable::Level& level : levels) {
        rewards->totalLpas.push_back(level.laps);
        rewards->totalracers.push_back(level.racers);
        rewards->levelRewards.push_back({std::vector<std::int32_t>(level.rewards.begin(), level.rewards.end())});
    }

    MenuGarage::BuildWorld(*menu);

    Canvas* canvas = DefaultControls::CreateCanvas("MenuCanvas");
    FocusMark::Create();
    Transform* root = canvas->transform();
    // The common parent of the pages: scaling this one object to zero hides them together, as the
    // replay page does when a run starts.
    GameObject* pages = MenuUi::Page("PanelSet", root);
    menu->panelSet = pages;
    Transform* p = pages->transform();
    menu->homePage = MenuPages::BuildHome(*menu, p);
    // A standard banner at the top of the home page, between the corner buttons and above the title.
    menu->homePage->AddComponent<BannerPlacement>()->position = AdPosition::Top;
    MenuVideoAd::Build(menu->homePage->transform());
    menu->ModeSelection = MenuPages::BuildModes(*menu, p);
    menu->levelspage = MenuPages::BuildLevels(*menu, *rewards, levels, p);
    menu->mapPage = MenuPages::BuildMap(*menu, *rewards, levels, p);
    menu->bikeSelectionPage = MenuGarage::BuildPage(*menu, p);
    // The coin panel is created inside this condition, so a home page without the Tween_Menumy
    // component would have no coin balance at all.
    if (Tween_Menumy* home = menu->homePage->GetComponent<Tween_Menumy>())
        home->Panel_Coins = MenuPages::BuildCoinPanel(*menu, p);
    menu->replaysPage = MenuReplays::Build(*menu, p);
    MenuPages::BuildPopups(*menu, p);
    // The home page is left out because it is the first one seen, and the replay page has already
    // hidden itself.
    for (GameObject* page : {menu->ModeSelection, menu->levelspage, menu->mapPage, menu->bikeSelectionPage})
        MenuManagermy::SetScaleZero(page);

    MenuPages::BuildDailyBonus(*menu, root);
    HouseAdPages::BuildSlider(root, menu->homePage->transform());
    HouseAdPages::BuildExitPage(root);
    // Parented to the canvas and not to PanelSet, so it can still be shown after PanelSet has been
    // scaled to zero.
    LoadingBar* loading = CreateLoadingPage(root);
    menu->loadingPage = loading->gameObject();
}
