/*
 * Sets a race scene up, then turns button names and the back key into pauses, scene changes, coin
 * payments and sound switching. Awake publishes the shared instance and finds the control record,
 * which Start, the pause check and the buttons use afterwards behind a null check. The player's
 * record may be absent too, so code that needs it either falls back on another value or does
 * nothing. The buttons that leave the race go through LeaveRace, which restores the time scale
 * before the next scene is requested.
 */
#include "race/MyGamemanagermy.h"

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "game/GroupedNumber.h"
#include "game/LoadingBar.h"
#include "game/ServiceCalls.h"
#include "game/SoundManager.h"
#include "game/ui/Tween_Packsmy.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/control/controlHub.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/promo/SliderMenuAdHandler.h"

#include <string>

namespace {

constexpr const char* kSoundKey = "soundOnoff";
constexpr float kRaceMusicRestartSeconds = 0.1f;
constexpr int kMenuScene = 2;  // build index of "MenuScene"

// Looks the player's record up afresh on each call and gives null when the handler or its data is
// absent, so callers must test the result before reading a field.
GameData* Record()
{
    GameDataHandler* handler = GameDataHandler::Instance;
    return handler && handler->GameData ? &*handler->GameData : nullptr;
}

// The persistent object with the pop-up templates. A race scene opened on its own creates it in
// the same batch as this manager, before its Start has registered it.
DontDestoryV* PersistentObject()
{
    if (DontDestoryV::Instance)
        return DontDestoryV::Instance;
    return Engine::Current().world().FindObjectOfType<DontDestoryV>();
}

// Scene references can be left unset, so a null object is ignored here instead of being tested at
// each call.
void Show(GameObject* go, bool shown)
{
    if (go)
        go->SetActive(shown);
}

} // namespace

void MyGamemanagermy::Awake()
{
    _inst = this;
    // The token is kept for OnDestroy. The lambda captures this, so the listener must be removed
    // before the manager is gone.
    m_coinsToken = BridgeManager_Quorvel::CoinsChanged.AddListener([this](std::int32_t coins) {
        if (txt_totalcoins)
            txt_totalcoins->text = GroupedNumber(coins);
    });
    // The amount is static and outlives the scene, so the coins of an earlier race are cleared
    // before this one can offer them for doubling.
    DoubleRewardCoins = 0;

    ctrlHub = GameObject::Find("gameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
    // Without the control record Awake ends here and no pop-up copies are made. Later methods
    // therefore test outsideControls themselves.
    if (!outsideControls) {
        Debug::LogError("MyGamemanagermy: no control record on \"gameScenario\"");
        return;
    }
    // Without a player record the race rides bike 1. Start reads this value back in the same case,
    // so both agree on the number.
    outsideControls->currentbike = Record() ? Record()->selectedbike : 1;

    if (DontDestoryV* persistent = PersistentObject()) {
        // Each template is copied under popupsParent, handed to the control record and hidden at
        // once. CanPause later finds the copies through that record.
        if (GameObject* watch = persistent->WatchVideoPopUp.Instantiate(popupsParent)) {
            outsideControls->watchVideoPopUp = watch;
            watch->SetActive(false);
        }
        if (GameObject* failed = persistent->LevelFailedPopUP.Instantiate(popupsParent)) {
            outsideControls->LevelFailedPopUp = failed;
            failed->SetActive(false);
        }
    }
}

void MyGamemanagermy::Start()
{
    ServiceCalls::RequestInterstitial(0);

    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopBg_v();
        // The race music is the sound manager's second child; switching it off and on restarts it.
        Transform* manager = sound->transform();
        // The child at index 1 exists only when there are at least two children, so the count is
        // tested before GetChild.
        if (manager->childCount() > 1)
            if (AudioSource* music = manager->GetChild(1)->gameObject()->GetComponent<AudioSource>()) {
                // The delayed call holds a handle instead of the raw pointer, because the audio
                // source may be gone when the 0.1 seconds are over. The result of Get is tested
                // for that case.
                Handle<AudioSource> source(music);
                Invoke(
                    [source] {
                        if (AudioSource* s = source.Get()) {
                            s->SetEnabled(false);
                            s->SetEnabled(true);
                        }
                    },
                    kRaceMusicRestartSeconds);
            }
    }

    // The stored selection comes first, then the number Awake left in the control record, then 1.
    // The field must be set before CurrentBikeModer runs, since that method reads curntbik and not
    // its argument.
    curntbik = Record() ? Record()->selectedbike : (outsideControls ? outsideControls->currentbike : 1);
    CurrentBikeModer(curntbik);

    updateTotalCoins();

    const int level = DontDestoryV::currentLevel;
    // ShowLaps tests the same bounds, but lapsDone is read from the entry before that call, so the
    // index has to be checked here as well.
    if (level >= 0 && level < static_cast<int>(allLvls.size()))
        ShowLaps(allLvls[static_cast<std::size_t>(level)].lapsDone);

    // The player is not in the list of computer riders and is added here: five riders in the list
    // give a total of 6.
    if (RankManager::instance)
        RankManager::instance->totalplayerCount = static_cast<int>(TotalAiplayers.size()) + 1;

    // Brings the label and the icon in line with the stored setting; the listener's volume is not
    // touched.
    OnSoundTextChanged();

    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(static_cast<int>(SoundManager::SoundEnum::Cheer));

    ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page::Game_Page);
}

void MyGamemanagermy::Update()
{
    // The phone's back key pauses, except on the level-finish page and while the more-games
    // slider (which the key closes) is open.
    const SliderMenuAdHandler* slider = SliderMenuAdHandler::Instance;
    const bool sliderOpen = slider && slider->SliderMenuAd && slider->SliderMenuAd->activeInHierarchy();
    // The finish page is tested again in CanPause, but the slider is tested only here, so a direct
    // call of PauseBtnClick is not held back by it.
    if (Input::GetKeyDown(Input::backKey) && !(LevelFinishPage_G && LevelFinishPage_G->activeInHierarchy()) &&
        !sliderOpen)
        PauseBtnClick();
}

void MyGamemanagermy::OnDestroy()
{
    BridgeManager_Quorvel::CoinsChanged.RemoveListener(m_coinsToken);
    // The pointer is cleared only while it still names this object. If another manager has already
    // run its Awake, that registration must survive this one's destruction.
    if (_inst == this)
        _inst = nullptr;
}

// ---------------------------------------------------------------------------------------------
// buttons

void MyGamemanagermy::ButtonClickInGame(std::string_view Btnis)
{
    // The click is played before the name is compared, so a name that matches no branch still
    // clicks and then does nothing.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(static_cast<int>(SoundManager::SoundEnum::Button));

    // A video callback may run after the scene and this manager are gone. The callbacks capture
    // this handle and test it, where a captured this could dangle.
    Handle<MyGamemanagermy> self(this);
    if (Btnis == "sound") {
        Debug::Log("sounds");
        soundsOnOff();
    } else if (Btnis == "resume") {
        // Undoes both halves of PauseBtnClick, the time scale of 0 and the visible pop-up. Leaving
        // out the first would close the pop-up over a frozen race.
        Time::SetTimeScale(1.0f);
        Show(PausePopUp, false);
        ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page::Revive_Clicked);
    } else if (Btnis == "restart") {
        // Reloads the active scene by its own build index, so no race scene's number has to be
        // written here.
        LeaveRace(SceneManager::GetActiveScene().buildIndex);
        Time::SetTimeScale(1.0f);
        if (outsideControls)
            outsideControls->isLevelCompleted = false;
    } else if (Btnis == "pauseToHome") {
        // HOME opens the menu's home page, whatever page an earlier "next" left the menu on.
        MenuEntryState::value = CurrentStateInMenu::None;
        Show(PausePopUp, false);
        LeaveRace(kMenuScene);
        ServiceCalls::ShowPauseToHomeInterstitalAd();
        Time::SetTimeScale(1.0f);
    } else if (Btnis == "lvlFinishToHome") {
        MenuEntryState::value = CurrentStateInMenu::None;
        Show(LevelFinishPage_G, false);
        LeaveRace(kMenuScene);
        if (outsideControls)
            outsideControls->isLevelCompleted = false;
    } else if (Btnis == "next") {
        // These modes do not move through the career levels, so currentLevel is left alone and
        // only the menu's entry value is set.
        if (isQuickrace || isfreeRide) {
            Debug::Log("I isQuickrace bro");
            MenuEntryState::value = CurrentStateInMenu::lvlfinistoquickrace;
        } else {
            Debug::Log("I !isQuickrace bro");
            MenuEntryState::value = CurrentStateInMenu::lvlFinishtoNext;
            // The menu opens the track page of the level to ride next: the following one after
            // a place among the first three, this one again after a loss.
            const int place = RankManager::playerFinalRank;
            const GameData* record = Record();
            // From level 2 with place 1, a totLvlsPlayed of 4 and ten entries, 3 < 4 and 3 < 10
            // both hold and the level becomes 3. With totLvlsPlayed at 3 it stays 2. The step is
            // taken before LeaveRace, so the static level is settled when the menu is requested.
            if (place >= 1 && place <= 3 && record && DontDestoryV::currentLevel + 1 < record->totLvlsPlayed &&
                DontDestoryV::currentLevel + 1 < static_cast<int>(allLvls.size()))
                ++DontDestoryV::currentLevel;
        }
        LeaveRace(kMenuScene);
        if (outsideControls)
            outsideControls->isLevelCompleted = false;
    } else if (Btnis == "2Xreward") {
        // Nothing is paid in this branch; the payment waits for the callback and its result.
        ServiceCalls::ShowRewardVideoWithCallback([self](bool watched) {
            if (MyGamemanagermy* manager = self.Get())
                manager->DoubleRewardVideoWatched(watched);
        });
        Debug::Log("2X Reward");
    } else if (Btnis == "freecash" || Btnis == "watchvedio") {
        // Two button names share this branch, and both lead to the fixed payment of
        // kFreeCashCoins.
        ServiceCalls::ShowRewardVideoWithCallback([self](bool watched) {
            if (MyGamemanagermy* manager = self.Get())
                manager->FreeCashVideoWatched(watched);
        });
        Debug::Log("freecash");
    } else if (Btnis == "Pack") {
        if (packsPop) {
            packsPop->transform()->SetLocalScale(Vector3::one());
            if (Tween_Packsmy* packs = packsPop->GetComponent<Tween_Packsmy>())
                packs->Packs_In();
        }
    } else if (Btnis == "moregames") {
        ServiceCalls::MoreGames();
        Debug::Log("more games");
    } else if (Btnis == "wshare") {
        ServiceCalls::Share(NativeShare::WHATSAPP);
        Debug::Log("Watsapp share");
    } else if (Btnis == "Flike") {
        Debug::Log("Flike");
    }
}

// Pays the race's coins a second time: with 500 won, 500 more are granted and the page shows the
// amount 1000. The product is formed in 64 bits, because doubling 1,500,000,000 would overflow a
// 32-bit int.
void MyGamemanagermy::DoubleRewardVideoWatched(bool watched)
{
    // An unwatched video returns before anything changes, so the reward button stays as it was.
    if (!watched)
        return;
    ServiceCalls::CoinsAdd(DoubleRewardCoins);
    // The finish page's amount now reads what the race paid in all.
    if (txt_coinsWon)
        txt_coinsWon->text = GroupedNumber(std::int64_t{2} * DoubleRewardCoins);
    // The button goes once the reward is paid, since DoubleRewardCoins itself keeps its value.
    Show(TwoXreward, false);
}

void MyGamemanagermy::FreeCashVideoWatched(bool watched)
{
    if (watched)
        ServiceCalls::CoinsAdd(kFreeCashCoins);
}

void MyGamemanagermy::PauseBtnClick()
{
    // The revive offer, the level-failed pop-up and the finish page are the race's last word:
    // a pause on top of them would hide their buttons and leave the race frozen behind them.
    if (!CanPause())
        return;
    // The time scale stays at 0 until "resume" or LeaveRace sets it back to 1, so a new way out of
    // the pause has to do the same.
    Time::SetTimeScale(0.0f);
    Show(PausePopUp, true);
}

bool MyGamemanagermy::CanPause() const
{
    // activeInHierarchy takes the parents into account, so a pop-up under a hidden parent does not
    // block the pause. A null object counts as not shown.
    const auto shown = [](const GameObject* go) { return go && go->activeInHierarchy(); };
    if (shown(LevelFinishPage_G))
        return false;
    if (outsideControls && (shown(outsideControls->watchVideoPopUp.Get()) || shown(outsideControls->LevelFailedPopUp.Get())))
        return false;
    return true;
}

// Only raises a flag on the control record and hides the offer; the respawn itself is not carried
// out here.
void MyGamemanagermy::WatchVedioToContinue()
{
    if (outsideControls)
        outsideControls->watchvedoResornCallback = true;
    Show(WatchVedioToResporn_pop, false);
    Debug::LogError("Watch vedio to continue");
}

void MyGamemanagermy::LeaveRace(int buildIndex)
{
    // Every way out of a race runs the next scene at full speed, whatever paused it.
    Time::SetTimeScale(1.0f);
    // The loading page goes up before the load is requested, so that it can cover the wait.
    ShowLoadingPage();
    Load(buildIndex);
}

void MyGamemanagermy::ShowLoadingPage()
{
    if (!LoadingPage_G)
        return;
    LoadingPage_G->SetActive(true);
    // Being active is not enough for a page that was hidden by its scale, so the scale is set to
    // full size as well.
    LoadingPage_G->transform()->SetLocalScale(Vector3::one());
}

void MyGamemanagermy::Load(int buildIndex)
{
    // A scene without a loading bar can still be left, because the load is then requested
    // directly.
    if (LoadingBar::inst)
        LoadingBar::inst->LoadScene(buildIndex);
    else
        SceneManager::LoadScene(buildIndex);
}

// ---------------------------------------------------------------------------------------------
// coins, laps, bike

void MyGamemanagermy::updateTotalCoins()
{
    // Without a record the label keeps its present text instead of showing 0.
    if (txt_totalcoins && Record())
        txt_totalcoins->text = GroupedNumber(Record()->myGameCoins);
}

// Adds to the record first and then redraws the label from it, so the label shows the stored
// total. The video payments take another way, through ServiceCalls::CoinsAdd.
void MyGamemanagermy::updateTotalCoins(int coins)
{
    if (GameData* record = Record())
        record->AddCoins(coins);
    updateTotalCoins();
}

// Pays DoubleRewardCoins straight into the record. Unlike DoubleRewardVideoWatched it takes no
// video result and leaves txt_coinsWon alone.
void MyGamemanagermy::UpdateTotalCoins_2XReward()
{
    updateTotalCoins(DoubleRewardCoins);
    Show(TwoXreward, false);
}

void MyGamemanagermy::ShowLaps(int lapsShown)
{
    const int level = DontDestoryV::currentLevel;
    // The level comes from the static currentLevel and the argument supplies only the laps done: 1
    // on a level of 3 laps reads "1/3".
    if (!txt_LapCounttxt || level < 0 || level >= static_cast<int>(allLvls.size()))
        return;
    txt_LapCounttxt->text =
        std::to_string(lapsShown) + "/" + std::to_string(allLvls[static_cast<std::size_t>(level)].toTalLapsCount);
}

void MyGamemanagermy::CurrentBikeModer(int /*mybike*/)
{
    // Every model is visited, so the one shown before is switched off in the same pass. With three
    // models and curntbik 1, models 0 and 2 are hidden and 1 is shown; a number outside the list
    // leaves none shown.
    for (std::size_t i = 0; i < Bikes.size(); ++i)
        Show(Bikes[i], static_cast<int>(i) == curntbik);
    if (GameData* record = Record())
        record->selectedbike = curntbik;
}

// ---------------------------------------------------------------------------------------------
// sound switch

void MyGamemanagermy::OnSoundTextChanged()
{
    if (!sound_txt)
        return;
    // A setting that was never stored counts as 1, sound on. Values other than 0 and 1 leave the
    // display unchanged.
    const int value = Preferences::GetInt(kSoundKey, 1);
    if (value == 1)
        ShowSound(true);
    else if (value == 0)
        ShowSound(false);
}

void MyGamemanagermy::ShowSound(bool on)
{
    // The label and the speaker say how the sound is, as the menu's settings do.
    if (sound_txt)
        sound_txt->text = on ? "SOUND ON" : "SOUND OFF";
    if (soundIcon)
        soundIcon->sprite = on ? soundOnPicture : soundOffPicture;
}

void MyGamemanagermy::soundsOnOff()
{
    // The default has to match the one in OnSoundTextChanged: with nothing stored the button reads
    // "SOUND ON", and the first press must switch the sound off.
    const int value = Preferences::GetInt(kSoundKey, 1);
    if (value == 0) {
        Preferences::SetInt(kSoundKey, 1);
        ShowSound(true);
        AudioListener::SetVolume(1.0f);
    } else if (value == 1) {
        Preferences::SetInt(kSoundKey, 0);
        ShowSound(false);
        AudioListener::SetVolume(0.0f);
    }
    // The setting and the listener's volume are already changed at this point, so whatever is
    // refreshed from here on meets the new state.
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetAudioSourceStatus();
    // The track points are searched for on each press, as the manager keeps no list of them.
    for (TrackPointmy* tracker : Engine::Current().world().FindObjectsOfType<TrackPointmy>())
        tracker->CheckAudioStatus();
}
