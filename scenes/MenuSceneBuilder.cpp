/*
 * Builds a simple menu scene: the sound manager with its sources and clips, the DontDestoryV
 * object with two race pop-ups, and a canvas with a title, a loading page and one RIDE button. The
 * loading page exists from the start but is scaled to nothing. Pressing RIDE brings it to full
 * size and tells its LoadingBar to load the scene of the current career level.
 */
#include "scenes/MenuSceneBuilder.h"

#include "menu/DontDestoryV.h"
#include "menu/GameSounds.h"
#include "menu/LoadingBar.h"
#include "menu/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RacePopups.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiStyle.h"

namespace {

// The cast is unchecked, so this is only for components on interface objects, whose transform is a
// RectTransform.
RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

AudioSource* AddSource(const char* name, Transform* parent, bool loop)
{
    AudioSource* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    // Sources start silent; a caller that wants sound at once has to turn this back on, as the
    // race music does.
    source->playOnAwake = false;
    source->SetLoop(loop);
    return source;
}

// The loading page: hidden (scale 0) until a scene change shows it.
LoadingBar* CreateLoadingPage(Transform* canvas)
{
    Image* page = DefaultControls::CreatePanel("LoadingPage", canvas, UiStyle::kBackdrop);
    page->transform()->SetLocalScale(Vector3::zero());
    Image* bar = DefaultControls::CreateImage("LoadBar", page->transform(), {800, 36}, UiStyle::kAccent);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    RectOf(bar)->SetAnchoredPosition({0, -200});
    Text* amount = DefaultControls::CreateText("LoadAmount", page->transform(), "Loading... 0 %", {800, 60});
    amount->fontSize = UiStyle::kBodySize;
    amount->alignment = Text::Alignment::MiddleCenter;
    RectOf(amount)->SetAnchoredPosition({0, -140});
    // LoadingBar gets its bar and text here, so both must exist before this point.
    LoadingBar* loading = page->gameObject()->AddComponent<LoadingBar>();
    loading->loadbar = bar;
    loading->txt_loadAmount = amount;
    return loading;
}

} // namespace

void MenuSceneBuilder::CreateSoundManager()
{
    GameObject* go = GameObject::Create("SoundManager");
    SoundManager* manager = go->AddComponent<SoundManager>();
    // Sources become children in the order they are made; one added before RaceMusic would push it
    // out of second place.
    manager->music_audio_source = AddSource("MusicSource", go->transform(), true);
    // The second child plays under a race; the race manager restarts it, the finish stops it.
    AudioSource* raceMusic = AddSource("RaceMusic", go->transform(), true);
    raceMusic->SetClip(GameSounds::Load("parked"));
    raceMusic->SetVolume(0.4f);
    raceMusic->playOnAwake = true;
    // Disabled, the source stays quiet in the menu although it is set to play on awake.
    raceMusic->SetEnabled(false);
    manager->sound_audio_source = AddSource("EffectsSource", go->transform(), false);
    manager->bg_clips = {GameSounds::Load("parked"), GameSounds::Load("menu_music")};
    // A clip's position is its index, from button at 0 to level_complete at 5, so new clips belong
    // at the end.
    manager->sound_clips = {GameSounds::Load("button"), GameSounds::Load("hurt"),     GameSounds::Load("cheer"),
                            GameSounds::Load("respawn"), GameSounds::Load("coins"), GameSounds::Load("level_complete")};
}

void MenuSceneBuilder::CreatePersistentObject()
{
    DontDestoryV* persistent = GameObject::Create("DontDestoryV")->AddComponent<DontDestoryV>();
    persistent->WatchVideoPopUp = RacePopups::WatchVideoPopUp();
    persistent->LevelFailedPopUP = RacePopups::LevelFailedPopUp();
}

void MenuSceneBuilder::Build(Scene&)
{
    CreateSoundManager();
    CreatePersistentObject();

    Canvas* canvas = DefaultControls::CreateCanvas("MenuCanvas");
    DefaultControls::CreatePanel("Background", canvas->transform(), UiStyle::kPanel);
    Text* title = DefaultControls::CreateText("Title", canvas->transform(), "TILTRIDER", {900, 140});
    title->fontSize = 96;
    title->bold = true;
    title->color = UiStyle::kAccent;
    title->alignment = Text::Alignment::MiddleCenter;
    RectOf(title)->SetAnchoredPosition({0, 160});

    LoadingBar* loading = CreateLoadingPage(canvas->transform());
    Button* ride = DefaultControls::CreateButton("Btn_Ride", canvas->transform(), "RIDE", {300, 100});
    RectOf(ride)->SetAnchoredPosition({0, -60});
    if (Image* image = ride->GetComponent<Image>())
        image->color = UiStyle::kButton;
    // The handler keeps a Handle, so a press after the loading page is gone does nothing.
    Handle<LoadingBar> bar(loading);
    ride->onClick.AddListener([bar] {
        if (LoadingBar* b = bar.Get()) {
            // The page is shown before the load begins, so the player sees its progress.
            b->transform()->SetLocalScale(Vector3::one());
            // The level is read at the press and not when the menu is built; level 0 gives the
            // first career scene and level 3 the one three places later.
            b->LoadScene(SceneCatalog::kFirstCareerScene + DontDestoryV::currentLevel);
        }
    });
}
