#pragma once
// The main menu's controller: owns the menu pages and shows or hides them by scale, routes every
// menu button through one dispatcher (ButtonName), remembers where the garage was opened from,
// runs the garage's bike display and purchases, draws the level list, and starts a race through
// the loading bar.

#include "game/CurrentStateInMenu.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Image;
class Text;
struct GameData;

class MenuManagermy : public Component {
public:
    // The rows of the level list, one element per career level in level order.
    struct starDisImgs {
        std::vector<Image*> imgs;  // the row's empty-star images
    };
    struct AllLvels {
        std::vector<Text*> txt_howmanyRacers;
        std::vector<Text*> txt_Laps;
        std::vector<Text*> txt_playtxt;  // "L1", "L2", ... or "PLAY" on the newest unlocked level
        std::vector<Image*> alllvlImgs;
        std::vector<Image*> alllvlStrips;
        std::vector<starDisImgs> starsinactiv;
    };

    static constexpr int kBikeCount = 10;
    static constexpr int kCareerLevelCount = 15;
    // Coins paid for watching the free-coins video.
    static constexpr std::int32_t kFreeCoinsReward = 500;

    // class-wide: the live controller, and the entry state that survives scene loads
    static inline MenuManagermy* inst = nullptr;
    static inline CurrentStateInMenu& FromToBikeSelectionis = MenuEntryState::value;

    // scene data: pages (hidden by scale zero, never deactivated)
    GameObject* homePage = nullptr;
    GameObject* ModeSelection = nullptr;
    GameObject* levelspage = nullptr;
    GameObject* mapPage = nullptr;
    GameObject* bikeSelectionPage = nullptr;  // the garage
    GameObject* loadingPage = nullptr;
    GameObject* panelSet = nullptr;  // parent of every menu page; hidden when a race starts loading
    GameObject* replaysPage = nullptr;  // the kept runs, opened from the home page
    GameObject* store = nullptr;
    GameObject* freecash = nullptr;
    GameObject* settingsPop = nullptr;
    GameObject* ExitPage = nullptr;
    GameObject* sharePop = nullptr;
    GameObject* BikeSeltStarBtn = nullptr;  // the garage's race-start group
    Text* txt_totalcoins = nullptr;
    Text* soundtxt = nullptr;
    Image* soundIcon = nullptr;  // the speaker beside the sound text: with waves on, crossed off
    Sprite soundOnPicture;
    Sprite soundOffPicture;
    std::string privacyPolicyUrl;  // build setting; empty: the privacy action is refused

    // scene data: garage
    std::vector<GameObject*> AllbikesSet;  // the ten bike models in index order, each with a box collider
    std::vector<Image*> powerimgs;         // rating bars (filled images)
    std::vector<Text*> txt_range;          // one text per rating bar
    Text* txt_bikenumber = nullptr;
    Text* txt_bikecost = nullptr;      // the price, or "OWNED" for a bike the player has
    Text* txt_bikeName = nullptr;
    Text* txt_bikeState = nullptr;     // "SELECTED", "OWNED" or "FOR SALE"
    GameObject* priceCoin = nullptr;   // the coin beside the price, shown only with a price
    std::vector<std::string> bikeNames;    // shown in txt_bikeName, one per bike
    GameObject* btn_raceStart = nullptr;
    GameObject* btnBuy = nullptr;
    GameObject* btnshare = nullptr;
    GameObject* btnSelect = nullptr;   // browsing: makes an owned bike the one ridden
    // The purchase's question: the bike, its price and the balance after it; BUY or CANCEL.
    GameObject* buyConfirm = nullptr;
    Text* txt_confirmBike = nullptr;
    Text* txt_confirmPrice = nullptr;
    Text* txt_confirmBalance = nullptr;

    // scene data: level list and map page
    AllLvels sets;
    std::vector<GameObject*> locks_lvls;  // one lock per row
    GameObject* mapsParent = nullptr;     // child n is the map of level n

    // bike catalogue, by bike index: price in coins and rating 0..1
    std::vector<std::int32_t> bikesCost = {1000, 30000, 50000, 100000, 150000, 200000, 300000, 500000, 750000, 1000000};
    std::vector<float> bikepower = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    // By bike index, one rating 0..1 per rating bar (speed, acceleration, handling, brakes),
    // worked out from the bike's model; a bike without them shows its bikepower on every bar.
    std::vector<std::vector<float>> bikeRatings;

    // state
    Color myclr;                 // paints unlocked level rows; set at start
    std::int32_t currentbike = 0;  // the bike on display in the garage
    bool gargeActive = false;      // the garage is open on the way to a race
    std::string selectedLvl_v;     // the name of the level row chosen last

    // the dispatcher of every menu button; names outside the table only click
    void ButtonName(std::string_view myBtn);

    // pages
    static void SetScaleZero(GameObject* page);
    static void SetScaleOne(GameObject* page);
    void closePop(GameObject* popup);
    void PopUpEnableV(GameObject* popup);

    // coins and sound
    void UpdateTotalCoinsOnStart();
    void totalcoinsUpdate(int addCoins);
    void SoundsOnOff();
    void OnSoundTextChanged();
    // What the menu tells the player when a button cannot do what it says, and what it did.
    static constexpr std::string_view kBikeBought = "Bike bought";
    static constexpr std::string_view kLastBike = "This is the last bike";
    static constexpr std::string_view kFirstBike = "This is the first bike";
    // Around the number of the level before a locked one: "Finish level 3 in the top three to unlock".
    static constexpr std::string_view kFinishLevel = "Finish level";
    static constexpr std::string_view kToUnlock = "in the top three to unlock";
    static std::string LockedLevelText(int lockedLevel);

    // The free-coins video's outcome, as the service hub reports it: a watched video pays
    // kFreeCoinsReward coins; anything else pays nothing.
    void FreeCoinsVideoWatched(bool watched);

    // service-layer entries; each is skipped while the service hub is absent
    void SigninBtnclick();
    void OnLeaderboardClick();
    void OnAchievementsClick();
    void shareAndRatePops(int index);
    void Share();
    void OpenMoreGames();

    // garage
    void CurrentBikeModer();
    void SelectedBikeCost(int mybikeis);
    void BuySelectedBike();
    // The buy button: asks the player to confirm the price (BuySelectedBike on "confirmBuy"), or
    // says that the coins do not reach.
    void AskToBuy();
    // The browsing garage's SELECT: the displayed owned bike becomes the one ridden.
    void SelectDisplayedBike();
    void UnlockBike();
    // The bike a garage on the way to a race opens on: the selected bike when the player owns
    // it, else the first owned bike.
    int RideableBike() const;

    // level list
    void HowmnyLvlsUnlocked(int totLvlsUnlocked);
    void SelectLvl(GameObject* lvlObject);
    // Chooses career level `level` (from 0): its track page when unlocked, else why it is locked.
    void OpenLevel(int level);
    // The build index "LoingPage" loads for an entry state: quick race 18, free ride 19,
    // otherwise the scene of the chosen career level.
    static int RaceSceneFor(CurrentStateInMenu state, std::int32_t careerLevel);

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::uint64_t m_coinsToken = 0;  // BridgeManager_Quorvel::CoinsChanged
    // The sound text and the speaker icon for the setting.
    void ShowSound(bool on);
    void LoingPage();
    void OpenGarageForRace(CurrentStateInMenu state);
    void OpenGarageForBrowsing(CurrentStateInMenu state, GameObject* from);
    void BikeSelectToBack();
    void ShowPopup(GameObject* popup);
    void ModesPageIn();
    void MapPageIn();
    void GarageAttributesIn();
    bool Owns(int bike) const;
    static GameData* Record();
};
