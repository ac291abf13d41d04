#pragma once
// The race scene's manager: sets the race up from the player's stored selection (bike, career
// level, the mode of the scene), shows the coins and the lap counter, tells the ranking how many
// racers there are, runs the pause pop-up and the sound switch, and handles every button of the
// race's pop-ups and result pages through one dispatcher, ButtonClickInGame.

#include "race/progress/lvls.h"

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <string_view>
#include <vector>

class GameObject;
class Image;
class Text;
class Transform;
class controlHub;

class MyGamemanagermy : public Component {
public:
    // Coins the free-coins videos pay.
    static constexpr int kFreeCashCoins = 500;

    // class-wide
    static inline MyGamemanagermy* _inst = nullptr;
    // Coins the double-reward video pays: 0 from the manager's creation, the coins of the finish.
    static inline int DoubleRewardCoins = 0;
    // Raised by the checkpoints of the computer riders' route; never reset here.
    static inline int playerPositinupdater = 0;

    // scene data
    std::vector<GameObject*> Bikes;   // one bike model per bike number; only the ridden one is active
    std::vector<lvls> allLvls;        // one entry per career level, index = level number
    std::vector<GameObject*> TotalAiplayers;  // the computer riders
    Text* txt_LapCounttxt = nullptr;
    Text* txt_totalcoins = nullptr;
    Text* sound_txt = nullptr;        // label of the sound button: "SOUND ON" or "SOUND OFF", how it is
    Image* soundIcon = nullptr;       // the speaker beside it: with waves on, crossed off
    Sprite soundOnPicture;
    Sprite soundOffPicture;
    GameObject* PausePopUp = nullptr;
    GameObject* LoadingPage_G = nullptr;   // shown by scale (its loading bar must stay active)
    GameObject* LevelFinishPage_G = nullptr;
    GameObject* TwoXreward = nullptr;      // the double-reward button of the level-finish page
    Text* txt_coinsWon = nullptr;          // the level-finish page's "COINS WON" amount
    GameObject* packsPop = nullptr;        // the coins pop-up
    GameObject* WatchVedioToResporn_pop = nullptr;
    // What the finish hides of the player: the on-screen riding controls.
    GameObject* playerObject = nullptr;
    // Where the copies of the persistent pop-up templates go (the race's canvas).
    Transform* popupsParent = nullptr;
    bool isQuickrace = false;
    bool isfreeRide = false;

    // state
    int curntbik = 0;             // number of the bike shown
    GameObject* ctrlHub = nullptr;            // the scene object "gameScenario"
    controlHub* outsideControls = nullptr;    // its control record
    bool onetimesened = false;    // cleared by the revive pop-up
    int myangelindex = 0;         // orientation target: the player's waypoint + 1

    // the one handler of every button of the race's pop-ups and pages, by the button's name
    void ButtonClickInGame(std::string_view Btnis);
    // Pauses: time scale 0 and the pause pop-up shown. Refused while the revive offer, the
    // level-failed pop-up or the level-finish page is shown.
    void PauseBtnClick();
    bool CanPause() const;
    void WatchVedioToContinue();

    // coins
    void updateTotalCoins();
    void updateTotalCoins(int coins);
    void UpdateTotalCoins_2XReward();
    // sound switch
    void soundsOnOff();
    void OnSoundTextChanged();
    // Shows bike curntbik (the argument is not used) and records it as the selected bike.
    void CurrentBikeModer(int mybike);

    // The outcomes of the rewarded videos, as the service hub reports them. A watched video pays
    // through the bridge's coin grant; anything else pays nothing.
    void DoubleRewardVideoWatched(bool watched);
    void FreeCashVideoWatched(bool watched);

    // The lap counter's text for a level: "done/total", or nothing for a level without an entry.
    void ShowLaps(int lapsShown);

    // engine hooks
    void Awake() override;
    // when first enabled
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::uint64_t m_coinsToken = 0;  // BridgeManager_Quorvel::CoinsChanged
    void ShowSound(bool on);
    void LeaveRace(int buildIndex);
    void ShowLoadingPage();
    static void Load(int buildIndex);
};
