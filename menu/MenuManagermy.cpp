/*
 * Runs the menu as a set of pages shown and hidden by scale, driven by button names passed to one
 * dispatcher. FromToBikeSelectionis remembers how the garage was entered: the back button and the
 * choice of race scene read it, and both reset it to None. currentbike is the bike on display,
 * while the record's selectedbike is the one chosen to ride; the two differ while the player looks
 * around. Coins, bikes and unlocked levels live in the record that Record() looks up at each use,
 * and the methods cope with it being null.
 */
#include "menu/MenuManagermy.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/GroupedNumber.h"
#include "game/LoadingBar.h"
#include "game/RewardManager.h"
#include "game/ServiceCalls.h"
#include "game/SoundManager.h"
#include "game/ui/Tween_Packsmy.h"
#include "game/ui/ValueTomy.h"
#include "menu/Tween_Menumy.h"
#include "menu/Tween_Modemy.h"
#include "menu/Tween_mappagemy.h"
#include "menu/garage/Tween_Garagemy.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/replay/ReplayViewer.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/social/AchievementTable.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace {

// The preference that the audio manager's sound switch also uses; a missing entry is read here as
// 1, sound on.
constexpr const char* kSoundKey = "soundOnoff";
constexpr int kFirstCareerScene = 3;  // build index of career level 0
constexpr int kQuickRaceScene = 18;
constexpr int kFreeRideScene = 19;

void SetText(Text* text, std::string value)
{
    if (text)
        text->text = std::move(value);
}

void Paint(Graphic* graphic, Color color)
{
    if (graphic)
        graphic->color = color;
}

// A rating of 0..1 as the garage shows it: the percentage as a plain number, then " %".
std::string PercentText(float rating)
{
    // %g drops trailing zeros: 0.5 gives "50 %" and 0.725 gives "72.5 %".
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(rating * 100.0f));
    return std::string(number) + " %";
}

// True for the four visits that only look at bikes; the quick race and free ride states lead on to
// a race and are left out.
bool IsBrowsing(CurrentStateInMenu state)
{
    return state == CurrentStateInMenu::HomeToBikeSelection || state == CurrentStateInMenu::ModesToBikeSelection ||
           state == CurrentStateInMenu::LevesToBikeSelection || state == CurrentStateInMenu::MapsToBikeSelection;
}

} // namespace

// Null while there is no handler or it holds no record, so callers test the result. The pointer
// leads into the handler's own record, so a write through it changes that record directly.
GameData* MenuManagermy::Record()
{
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData)
        return nullptr;
    return &*GameDataHandler::Instance->GameData;
}

void MenuManagermy::Awake()
{
    inst = this;
    // The listener captures this menu, so its token is kept for OnDestroy; left registered, it
    // would be called on a destroyed menu.
    m_coinsToken = BridgeManager_Quorvel::CoinsChanged.AddListener([this](std::int32_t coins) {
        if (txt_totalcoins)
            txt_totalcoins->text = GroupedNumber(coins);
    });
}

void MenuManagermy::OnDestroy()
{
    BridgeManager_Quorvel::CoinsChanged.RemoveListener(m_coinsToken);
    // Cleared only when it still points here, as a newer menu's Awake may already have put itself
    // in its place.
    if (inst == this)
        inst = nullptr;
}

void MenuManagermy::Start()
{
    // The engine's screen sleep time-out is a phone setting; the desktop window never dims.
    myclr = Color(255.0f, 255.0f, 255.0f, 255.0f);
    // The coin label is filled by hand here because the listener from Awake only runs at a change.
    UpdateTotalCoinsOnStart();
    ServiceCalls::RequestRewardedVideoAd();
    const GameData* record = Record();
    if (record)
        HowmnyLvlsUnlocked(record->totLvlsPlayed);
    if (record && ServiceCalls::RatePromptLevel(record->totLvlsPlayed - 1))
        shareAndRatePops(2);
    // A stored index outside the garage is pulled to the nearest bike, and without a record bike 0
    // is shown, so the garage is drawn from a valid index.
    currentbike = record ? Mathf::Clamp(record->selectedbike, 0, kBikeCount - 1) : 0;
    CurrentBikeModer();
    if (RewardManager* rewards = GetComponent<RewardManager>())
        rewards->MenuStarssystem();
    // A state set on the way back from a race picks the first page. It goes through ButtonName, so
    // the page change runs as if the player had pressed the button.
    if (FromToBikeSelectionis == CurrentStateInMenu::lvlfinistoquickrace) {
        ButtonName("RaceBtn");
    } else if (FromToBikeSelectionis == CurrentStateInMenu::lvlFinishtoNext) {
        // Back from a career race with "next": the track page of the level the race chose.
        ButtonName("Career");
        // This follows "Career" because OpenLevel moves on from the level list to the track page;
        // if the level is still locked, the player stays on the list and sees a toast.
        OpenLevel(DontDestoryV::currentLevel);
    }
    // Back from watching a replay: where it was chosen.
    if (std::exchange(ReplayViewer::backToReplays, false))
        ButtonName("Replays");
    OnSoundTextChanged();
    ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page::Menu_Page);
}

// ---------------------------------------------------------------------------------------------
// dispatcher

void MenuManagermy::ButtonName(std::string_view myBtn)
{
    // The click sounds before the name is compared, so it is also heard for a name that matches no
    // branch and for the calls made by Start.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(static_cast<int>(SoundManager::SoundEnum::Button));

    if (myBtn == "RaceBtn") {
        SetScaleZero(homePage);
        SetScaleOne(ModeSelection);
        if (Tween_Menumy::myScript)
            Tween_Menumy::myScript->Menu_Out();
        ModesPageIn();
    } else if (myBtn == "Replays") {
        SetScaleZero(homePage);
        SetScaleOne(replaysPage);
    } else if (myBtn == "ReplaysToBack") {
        SetScaleZero(replaysPage);
        SetScaleOne(homePage);
        if (Tween_Menumy::myScript)
            Tween_Menumy::myScript->Menu_In();
    } else if (myBtn == "careerToBack") {
        SetScaleZero(ModeSelection);
        SetScaleOne(homePage);
        if (Tween_Menumy::myScript)
            Tween_Menumy::myScript->Menu_In();
    } else if (myBtn == "Career") {
        // Both pages are hidden because Start can raise this name straight from the home page,
        // without the mode page in between.
        SetScaleZero(homePage);
        SetScaleZero(ModeSelection);
        SetScaleOne(levelspage);
    } else if (myBtn == "LevelsToBack") {
        SetScaleZero(levelspage);
        SetScaleOne(ModeSelection);
        ModesPageIn();
    } else if (myBtn == "quickRace") {
        OpenGarageForRace(CurrentStateInMenu::quickraceToBikeSelection);
    } else if (myBtn == "Freeride") {
        OpenGarageForRace(CurrentStateInMenu::freerideToBikeSelection);
    } else if (myBtn == "BikeSelectionPage") {
        // Despite its name this opens the track page of the chosen level; the garage comes one
        // step later, with "BikeSelection".
        SetScaleZero(levelspage);
        SetScaleOne(mapPage);
        MapPageIn();
        SetScaleOne(BikeSeltStarBtn);
    } else if (myBtn == "MapToBack") {
        SetScaleZero(mapPage);
        SetScaleOne(levelspage);
    } else if (myBtn == "BikeSelection") {
        // While a browsing state is set, this press must not turn the visit into the start of a
        // race. BikeSelectToBack clears the state and so makes the button work again.
        if (IsBrowsing(FromToBikeSelectionis))
            return;
        SetScaleZero(mapPage);
        SetScaleOne(bikeSelectionPage);
        GarageAttributesIn();
        // Set before CurrentBikeModer, which reads it to enable the model's collider and to keep
        // the SELECT button hidden.
        gargeActive = true;
        currentbike = RideableBike();
        CurrentBikeModer();
        SetScaleOne(BikeSeltStarBtn);
    } else if (myBtn == "HomeToBikeSelection") {
        OpenGarageForBrowsing(CurrentStateInMenu::HomeToBikeSelection, homePage);
    } else if (myBtn == "ModesToBikeSelection") {
        OpenGarageForBrowsing(CurrentStateInMenu::ModesToBikeSelection, ModeSelection);
    } else if (myBtn == "LevelsToBikeSelection") {
        OpenGarageForBrowsing(CurrentStateInMenu::LevesToBikeSelection, levelspage);
    } else if (myBtn == "MapsToBikeSelection") {
        OpenGarageForBrowsing(CurrentStateInMenu::MapsToBikeSelection, mapPage);
    } else if (myBtn == "BikeSelectToBack") {
        BikeSelectToBack();
    } else if (myBtn == "LoingPage") {
        LoingPage();
    } else if (myBtn == "Nextbike") {
        // At the last bike the toast explains why nothing changes: the clamp below keeps the index
        // where it is.
        if (currentbike >= kBikeCount - 1)
            ServiceCalls::ShowToast(kLastBike);
        currentbike = Mathf::Clamp(currentbike + 1, 0, kBikeCount - 1);
        CurrentBikeModer();
    } else if (myBtn == "priviousBike") {
        if (currentbike <= 0)
            ServiceCalls::ShowToast(kFirstBike);
        currentbike = Mathf::Clamp(currentbike - 1, 0, kBikeCount - 1);
        CurrentBikeModer();
    } else if (myBtn == "buyBike") {
        AskToBuy();
    } else if (myBtn == "confirmBuy") {
        // The question is closed first, whatever the outcome; BuySelectedBike then checks
        // ownership and coins again for itself.
        SetScaleZero(buyConfirm);
        BuySelectedBike();
    } else if (myBtn == "cancelBuy") {
        SetScaleZero(buyConfirm);
    } else if (myBtn == "selectBike") {
        SelectDisplayedBike();
    } else if (myBtn == "sound") {
        SoundsOnOff();
    } else if (myBtn == "settings") {
        ShowPopup(settingsPop);
    } else if (myBtn == "store") {
        ShowPopup(store);
    } else if (myBtn == "freecash") {
        // The store is closed before the free-coins pop-up opens, so the two are not shown over
        // each other.
        SetScaleZero(store);
        ShowPopup(freecash);
    } else if (myBtn == "watchvedio") {
        // The service hub shows the free-coins video and reports its outcome.
        Handle<MenuManagermy> self(this);
        // The result may arrive after this menu is gone, so the callback goes through a handle and
        // then does nothing.
        ServiceCalls::ShowRewardVideoWithCallback([self](bool watched) {
            if (MenuManagermy* menu = self.Get())
                menu->FreeCoinsVideoWatched(watched);
        });
    } else if (myBtn == "moregames") {
        OpenMoreGames();
    } else if (myBtn == "privacy") {
        if (privacyPolicyUrl.empty())
            Debug::LogWarning("MenuManagermy: no privacy-policy address in the build settings");
        ServiceCalls::OpenWebPage(privacyPolicyUrl);
    } else if (myBtn == "yesToExit") {
        Application::Quit();
    } else if (myBtn == "noToExit") {
        SetScaleZero(ExitPage);
    }
}

void MenuManagermy::OpenGarageForRace(CurrentStateInMenu state)
{
    // Kept until LoingPage turns it into a scene or BikeSelectToBack into the page to return to.
    FromToBikeSelectionis = state;
    SetScaleZero(ModeSelection);
    SetScaleOne(bikeSelectionPage);
    GarageAttributesIn();
    gargeActive = true;
    // The garage opens on a bike the player owns, so it offers the ride button instead of a price.
    currentbike = RideableBike();
    CurrentBikeModer();
    // A garage on the way to a race always offers its ride button, also after a browsing visit
    // hid the start group.
    SetScaleOne(BikeSeltStarBtn);
}

// Leaves currentbike and gargeActive untouched: the bike displayed last stays on view, and with
// gargeActive false an owned bike can offer SELECT. The start group is hidden, since this visit
// does not lead to a race.
void MenuManagermy::OpenGarageForBrowsing(CurrentStateInMenu state, GameObject* from)
{
    FromToBikeSelectionis = state;
    SetScaleOne(bikeSelectionPage);
    SetScaleZero(from);
    SetScaleZero(BikeSeltStarBtn);
}

// Returns to the page the garage was opened from, then clears the visit's state. The mode and
// track pages also replay their entry animation where they are reached from a race path.
void MenuManagermy::BikeSelectToBack()
{
    switch (FromToBikeSelectionis) {
    case CurrentStateInMenu::HomeToBikeSelection:
        SetScaleOne(homePage);
        break;
    case CurrentStateInMenu::ModesToBikeSelection:
        SetScaleOne(ModeSelection);
        break;
    case CurrentStateInMenu::LevesToBikeSelection:
        SetScaleOne(levelspage);
        break;
    case CurrentStateInMenu::quickraceToBikeSelection:
    case CurrentStateInMenu::freerideToBikeSelection:
        SetScaleOne(ModeSelection);
        ModesPageIn();
        break;
    // None is the ordinary career path, as "BikeSelection" opens the garage from the track page
    // without setting a state. The two states left by a finished race end here too, because that
    // path does not overwrite them.
    case CurrentStateInMenu::None:
    case CurrentStateInMenu::MapsToBikeSelection:
    case CurrentStateInMenu::lvlfinistoquickrace:
    case CurrentStateInMenu::lvlFinishtoNext:
        SetScaleOne(mapPage);
        MapPageIn();
        break;
    }
    SetScaleZero(bikeSelectionPage);
    gargeActive = false;
    // Without this reset a past browsing visit would keep blocking "BikeSelection".
    FromToBikeSelectionis = CurrentStateInMenu::None;
}

int MenuManagermy::RaceSceneFor(CurrentStateInMenu state, std::int32_t careerLevel)
{
    if (state == CurrentStateInMenu::quickraceToBikeSelection)
        return kQuickRaceScene;
    if (state == CurrentStateInMenu::freerideToBikeSelection)
        return kFreeRideScene;
    // Career scenes follow one another in level order: level 0 loads scene 3 and level 14 loads
    // scene 17, just below the quick race. Every state other than quick race and free ride counts
    // as career.
    return careerLevel + kFirstCareerScene;
}

void MenuManagermy::LoingPage()
{
    // Copied before the reset below, as the scene is chosen from it afterwards.
    const CurrentStateInMenu state = FromToBikeSelectionis;
    SetScaleZero(panelSet);
    SetScaleOne(loadingPage);
    FromToBikeSelectionis = CurrentStateInMenu::None;
    // The displayed bike becomes the ridden one, and is stored before the load that takes the
    // player out of the menu.
    if (GameData* record = Record())
        record->selectedbike = currentbike;
    const int scene = RaceSceneFor(state, DontDestoryV::currentLevel);
    if (LoadingBar::inst) {
        LoadingBar::inst->LoadScene(scene);
    } else {
        Debug::LogWarning("MenuManagermy: no loading bar; loading the race scene directly");
        SceneManager::LoadSceneAsync(scene);
    }
}

// ---------------------------------------------------------------------------------------------
// pages and their animations

void MenuManagermy::SetScaleZero(GameObject* page)
{
    // Scaling to zero hides a page without deactivating it, so its objects stay active and can be
    // shown again by scale alone.
    if (page)
        page->transform()->SetLocalScale(Vector3::zero());
}

void MenuManagermy::SetScaleOne(GameObject* page)
{
    if (page)
        page->transform()->SetLocalScale(Vector3::one());
}

void MenuManagermy::closePop(GameObject* popup)
{
    SetScaleZero(popup);
}

// Grows the pop-up from whatever scale it has now, after a wait of 0.8 s; one that is already at
// full size shows no change.
void MenuManagermy::PopUpEnableV(GameObject* popup)
{
    if (popup)
        Tween::ScaleTo(*popup, Vector2{1.0f, 1.0f},
                       {.durationSeconds = 1.0f, .delaySeconds = 0.8f, .ease = EaseType::OutElastic});
}

void MenuManagermy::ShowPopup(GameObject* popup)
{
    if (!popup)
        return;
    // The pop-up itself is set to full size at once and only its elements animate; one without a
    // Tween_Packsmy simply appears.
    SetScaleOne(popup);
    if (Tween_Packsmy* packs = popup->GetComponent<Tween_Packsmy>())
        packs->Packs_In();
}

void MenuManagermy::ModesPageIn()
{
    if (Tween_Modemy::myScript)
        Tween_Modemy::myScript->modesPgeIn();
}

void MenuManagermy::MapPageIn()
{
    if (Tween_mappagemy::myscript)
        Tween_mappagemy::myscript->Mappagein();
}

void MenuManagermy::GarageAttributesIn()
{
    if (Tween_Garagemy::myscript)
        Tween_Garagemy::myscript->AttributsIn();
}

// ---------------------------------------------------------------------------------------------
// coins, sound and the service layer

void MenuManagermy::UpdateTotalCoinsOnStart()
{
    if (const GameData* record = Record())
        SetText(txt_totalcoins, GroupedNumber(record->myGameCoins));
}

void MenuManagermy::totalcoinsUpdate(int addCoins)
{
    if (GameData* record = Record()) {
        // A negative amount takes coins away, as a purchase does. The label is redrawn from the
        // record afterwards, so it shows the balance the record really holds.
        record->AddCoins(addCoins);
        UpdateTotalCoinsOnStart();
    }
}

void MenuManagermy::FreeCoinsVideoWatched(bool watched)
{
    // A video that was not watched to its reward pays nothing and shows no message here.
    if (watched)
        ServiceCalls::CoinsAdd(kFreeCoinsReward);
}

void MenuManagermy::SoundsOnOff()
{
    // Flips between 0 and 1 only. Any other stored value is left as it is, together with the label
    // and icon.
    const int stored = Preferences::GetInt(kSoundKey, 1);
    if (stored == 0) {
        Preferences::SetInt(kSoundKey, 1);
        ShowSound(true);
    } else if (stored == 1) {
        Preferences::SetInt(kSoundKey, 0);
        ShowSound(false);
    }
    // Comes after the preference is written, because the manager applies the stored switch and
    // takes no argument.
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetAudioSourceStatus();
}

// Draws the stored switch without changing it; a value other than 0 or 1 leaves the scene's own
// label and icon.
void MenuManagermy::OnSoundTextChanged()
{
    const int stored = Preferences::GetInt(kSoundKey, 1);
    if (stored == 1)
        ShowSound(true);
    else if (stored == 0)
        ShowSound(false);
}

void MenuManagermy::ShowSound(bool on)
{
    SetText(soundtxt, on ? "SOUND ON" : "SOUND OFF");
    if (soundIcon)
        soundIcon->sprite = on ? soundOnPicture : soundOffPicture;
}

void MenuManagermy::SigninBtnclick()
{
    ServiceCalls::SignIn();
}

void MenuManagermy::OnLeaderboardClick()
{
    ServiceCalls::ShowLeaderboard();
}

void MenuManagermy::OnAchievementsClick()
{
    ServiceCalls::ShowAchievements();
}

void MenuManagermy::shareAndRatePops(int index)
{
    // The count of unlocked levels less one is the index of the newest level: with 5 unlocked the
    // prompt is given 4. Without a record it is given 0.
    if (index == 2)
        ServiceCalls::ShowRatePopUp(Record() ? Record()->totLvlsPlayed - 1 : 0);
    else if (index == 1 && sharePop)
        sharePop->SetActive(true);
}

void MenuManagermy::Share()
{
    ServiceCalls::Share(NativeShare::FACEBOOK);
}

void MenuManagermy::OpenMoreGames()
{
    ServiceCalls::MoreGames();
}

// ---------------------------------------------------------------------------------------------
// garage

bool MenuManagermy::Owns(int bike) const
{
    // Bike 0 is every player's, also in a record that was not normalised yet.
    if (bike == 0)
        return true;
    const GameData* record = Record();
    // A missing list, a negative index or one beyond the list's end means not owned, so a short
    // list from the record needs no padding before it is read.
    if (!record || !record->bikes || bike < 0 || bike >= static_cast<int>(record->bikes->size()))
        return false;
    // Exactly 1 marks a bike as owned; other values do not count.
    return (*record->bikes)[static_cast<std::size_t>(bike)] == 1;
}

// Redraws the whole garage for currentbike: rating bars, percentages, model, price and name. Call
// it after every change of currentbike or gargeActive, since nothing here watches them.
void MenuManagermy::CurrentBikeModer()
{
    const int i = currentbike;
    // An index without a general rating leaves the garage as it was.
    if (i < 0 || i >= static_cast<int>(bikepower.size()))
        return;
    const float rating = bikepower[static_cast<std::size_t>(i)];
    const std::vector<float>* own =
        static_cast<std::size_t>(i) < bikeRatings.size() ? &bikeRatings[static_cast<std::size_t>(i)] : nullptr;
    // Each bar falls back on its own: if a bike lists two ratings and there are four bars, bars 0
    // and 1 use the list and bars 2 and 3 the general rating from bikepower.
    const auto ratingOf = [&](std::size_t bar) { return own && bar < own->size() ? (*own)[bar] : rating; };
    for (std::size_t b = 0; b < powerimgs.size(); ++b)
        if (Image* bar = powerimgs[b])
            ValueTomy::FillAmountTo(bar->gameObject(), ratingOf(b), 1.0f, 0.0f, EaseType::OutExpo);
    for (std::size_t b = 0; b < txt_range.size(); ++b)
        SetText(txt_range[b], PercentText(ratingOf(b)));
    for (std::size_t k = 0; k < AllbikesSet.size(); ++k) {
        GameObject* model = AllbikesSet[k];
        if (!model)
            continue;
        BoxCollider* collider = model->GetComponent<BoxCollider>();
        // One model at most is active. Its collider is enabled only on the way to a race, while
        // the hidden models always lose theirs; a browsing visit leaves the shown model's collider
        // as it stands.
        if (static_cast<int>(k) == i) {
            model->SetActive(true);
            if (gargeActive && collider)
                collider->SetEnabled(true);
        } else {
            model->SetActive(false);
            if (collider)
                collider->SetEnabled(false);
        }
    }
    SelectedBikeCost(i);
    // Bikes count from 0 and the player reads them from 1, so index 0 shows "1/10".
    SetText(txt_bikenumber, std::to_string(i + 1) + "/10");
    if (i < static_cast<int>(bikeNames.size()))
        SetText(txt_bikeName, bikeNames[static_cast<std::size_t>(i)]);
}

// Sets price, state and buttons for one bike. Besides CurrentBikeModer, a purchase and a selection
// call it directly, so the model and bars are not restarted when only the ownership or choice has
// changed.
void MenuManagermy::SelectedBikeCost(int mybikeis)
{
    if (mybikeis < 0 || mybikeis >= static_cast<int>(bikesCost.size()))
        return;
    // Buy and ride share the decision, so exactly one of the two buttons is at full size.
    if (Owns(mybikeis)) {
        SetScaleZero(btnBuy);
        SetScaleOne(btn_raceStart);
    } else {
        SetScaleZero(btn_raceStart);
        SetScaleOne(btnBuy);
    }
    SetScaleZero(btnshare);
    // A bike the player has shows no price: it is "OWNED", and marked when it is the one ridden.
    const bool owned = Owns(mybikeis);
    SetText(txt_bikecost, owned ? std::string("OWNED") : GroupedNumber(bikesCost[static_cast<std::size_t>(mybikeis)]));
    if (owned)
        SetScaleZero(priceCoin);
    else
        SetScaleOne(priceCoin);
    const GameData* record = Record();
    const bool selected = owned && record && record->selectedbike == mybikeis;
    // The ridden bike is tested first, as it is owned as well and would otherwise read "OWNED".
    SetText(txt_bikeState, selected ? "SELECTED" : owned ? "OWNED" : "FOR SALE");
    // A browsing garage has no ride button: an owned bike that is not ridden offers SELECT.
    if (owned && !selected && !gargeActive)
        SetScaleOne(btnSelect);
    else
        SetScaleZero(btnSelect);
}

int MenuManagermy::RideableBike() const
{
    const GameData* record = Record();
    // The stored choice counts only if it is in range and owned; a record may name a bike that was
    // displayed but is not the player's.
    if (record && record->selectedbike >= 0 && record->selectedbike < kBikeCount && Owns(record->selectedbike))
        return record->selectedbike;
    // Takes the lowest owned bike. Owns accepts bike 0 even without a record, so this fallback
    // ends at bike 0.
    for (int bike = 0; bike < kBikeCount; ++bike)
        if (Owns(bike))
            return bike;
    return 0;
}

// Buys the displayed bike in a fixed order: every refusal comes before the charge, so a failed
// purchase changes nothing in the record. A bought bike also becomes the ridden one.
void MenuManagermy::BuySelectedBike()
{
    GameData* record = Record();
    const int i = currentbike;
    if (!record || i < 0 || i >= static_cast<int>(bikesCost.size()))
        return;
    // An owned bike is never charged again (its buy button is hidden, but a control may still
    // call this).
    if (Owns(i))
        return;
    const std::int32_t price = bikesCost[static_cast<std::size_t>(i)];
    // Having exactly the price is enough: 500 coins buy a bike that costs 500.
    if (record->myGameCoins < price) {
        ServiceCalls::ShowToast(ServiceCalls::kNotEnoughCoins);
        return;
    }
    // The price is widened to 64 bits before its sign is changed, so the negation cannot overflow.
    record->AddCoins(-std::int64_t{price});
    if (!record->bikes)
        record->bikes.emplace();
    // Grows the list just far enough and fills the gap with 0, not owned: buying bike 4 with a
    // list of two gives five entries, of which 2 and 3 stay 0.
    if (record->bikes->size() <= static_cast<std::size_t>(i))
        record->bikes->resize(static_cast<std::size_t>(i) + 1, 0);
    (*record->bikes)[static_cast<std::size_t>(i)] = 1;
    // The entry was written straight into the list, so the record is told by name which list
    // changed.
    record->NoteListEntrySet("bikes");
    // Stored before SelectedBikeCost below, which then shows "SELECTED" instead of "OWNED".
    record->selectedbike = i;
    // Runs after the bike is entered, as the achievements are worked out from the record including
    // this purchase.
    for (const std::string_view feat : AchievementTable::ForBikeBought(*record))
        ServiceCalls::ReportProgress(feat, 100.0);
    SelectedBikeCost(i);
    UpdateTotalCoinsOnStart();
    ServiceCalls::ShowToast(kBikeBought);
}

void MenuManagermy::AskToBuy()
{
    GameData* record = Record();
    const int i = currentbike;
    if (!record || i < 0 || i >= static_cast<int>(bikesCost.size()) || Owns(i))
        return;
    const std::int32_t price = bikesCost[static_cast<std::size_t>(i)];
    // Too few coins skips the question and lets BuySelectedBike show its toast. Without a
    // confirmation panel in the scene, the same call completes the purchase at once.
    if (record->myGameCoins < price || !buyConfirm) {
        BuySelectedBike();
        return;
    }
    if (i < static_cast<int>(bikeNames.size()))
        SetText(txt_confirmBike, bikeNames[static_cast<std::size_t>(i)]);
    SetText(txt_confirmPrice, GroupedNumber(price));
    // Shows what would remain: 5000 coins and a price of 1200 give 3800. It cannot be negative, as
    // the check above has already sent smaller balances away.
    SetText(txt_confirmBalance, GroupedNumber(std::int64_t{record->myGameCoins} - price));
    SetScaleOne(buyConfirm);
}

void MenuManagermy::SelectDisplayedBike()
{
    GameData* record = Record();
    if (!record || !Owns(currentbike))
        return;
    // Only the choice changes, so the price area alone is redrawn and the rating bars do not fill
    // again from zero.
    record->selectedbike = currentbike;
    SelectedBikeCost(currentbike);
}

std::string MenuManagermy::LockedLevelText(int lockedLevel)
{
    // Level rows count from 0; the player reads them from 1, so the level before row n reads n.
    return std::string(kFinishLevel) + " " + std::to_string(lockedLevel) + " " + std::string(kToUnlock);
}

// Gives the displayed bike without charge. Unlike a purchase it leaves selectedbike alone, so the
// bike reads "OWNED" until the player chooses it, unless it was already the selected one.
void MenuManagermy::UnlockBike()
{
    GameData* record = Record();
    const int i = currentbike;
    if (!record || i < 0 || i >= kBikeCount)
        return;
    if (!record->bikes)
        record->bikes.emplace();
    if (record->bikes->size() <= static_cast<std::size_t>(i))
        record->bikes->resize(static_cast<std::size_t>(i) + 1, 0);
    (*record->bikes)[static_cast<std::size_t>(i)] = 1;
    record->NoteListEntrySet("bikes");
    // Redraws everything for the bike, including the buttons that depend on ownership.
    CurrentBikeModer();
}

// ---------------------------------------------------------------------------------------------
// level list

void MenuManagermy::HowmnyLvlsUnlocked(int totLvlsUnlocked)
{
    // With no level unlocked the list keeps the look the scene gave it.
    if (totLvlsUnlocked < 1)
        return;
    // After the last level is won the count is one more than the rows: every row is unlocked
    // and none reads "PLAY", as there is no newer level to play.
    const int rows = Mathf::Min(totLvlsUnlocked, kCareerLevelCount);
    // Gives null for a row that a list does not have, which Paint and SetText ignore, so lists
    // shorter than the level count are allowed.
    auto at = [](const auto& list, int i) { return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr; };
    for (int i = 0; i < rows; ++i) {
        if (GameObject* lock = at(locks_lvls, i))
            lock->SetActive(false);
        Paint(at(sets.txt_howmanyRacers, i), myclr);
        Paint(at(sets.txt_Laps, i), myclr);
        Paint(at(sets.txt_playtxt, i), myclr);
        SetText(at(sets.txt_playtxt, i), "L" + std::to_string(i + 1));
        // The newest row replaces its number: with 4 unlocked the rows read L1, L2, L3 and PLAY.
        if (i == totLvlsUnlocked - 1)
            SetText(at(sets.txt_playtxt, i), "PLAY");
        Paint(at(sets.alllvlImgs, i), myclr);
        Paint(at(sets.alllvlStrips, i), myclr);
        // The star lists are nested, so their row is checked here instead of through the helper
        // above.
        if (i < static_cast<int>(sets.starsinactiv.size()))
            for (Image* star : sets.starsinactiv[static_cast<std::size_t>(i)].imgs)
                Paint(star, myclr);
    }
}

void MenuManagermy::SelectLvl(GameObject* lvlObject)
{
    if (!lvlObject)
        return;
    const std::string& name = lvlObject->name;
    int level = -1;
    // The whole name must be the number: "3" is accepted, while "3a" stops before its end and an
    // empty name gives an error.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    if (error != std::errc() || end != name.data() + name.size() || level < 0 || level >= kCareerLevelCount) {
        Debug::LogError("MenuManagermy: a level row must be named by its level number 0..14, not '" + name + "'");
        return;
    }
    selectedLvl_v = name;
    OpenLevel(level);
}

void MenuManagermy::OpenLevel(int level)
{
    if (level < 0 || level >= kCareerLevelCount)
        return;
    // Set before the page opens, because LoingPage later takes the career scene from it.
    DontDestoryV::currentLevel = level;
    const GameData* record = Record();
    if (!record)
        return;
    // Levels count from 0 against a count of unlocked ones: with 4 unlocked, levels 0 to 3 open,
    // and level 4 shows a toast naming level 4 as the one to finish.
    if (level >= record->totLvlsPlayed) {
        ServiceCalls::ShowToast(LockedLevelText(level));
        return;
    }
    // Uses the dispatcher to go from the level list to the track page, so the click and the page's
    // entry animation come with it.
    ButtonName("BikeSelectionPage");
    if (RewardManager* rewards = GetComponent<RewardManager>())
        rewards->LvlRewardInfo();
    if (mapsParent) {
        Transform* maps = mapsParent->transform();
        // The children must stand in level order, as child n is the map of level n; the others are
        // switched off so that one map shows.
        for (int n = 0; n < maps->childCount(); ++n)
            maps->GetChild(n)->gameObject()->SetActive(n == level);
    }
}
