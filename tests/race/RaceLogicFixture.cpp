/*
 * Builds a small race on a straight track in code, so that the race rules can be tested without a
 * real level. The game is first taken through boot to the menu and the player's record reset;
 * opening the race then registers the builder under a build index and loads it. The builder reads
 * the race settings and the current level is read for the index, so a test must set both before
 * opening the race. The pointers to the scene's objects are filled during that load and are of use
 * only after it. Tests then move racers along the track and trigger the finish by hand.
 */
#include "tests/race/RaceLogicFixture.h"

#include "game/LoadingBar.h"
#include "game/RewardManager.h"
#include "game/ServiceCalls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/bike/AngleFindingmy.h"
#include "race/hud/Tween_LCmy.h"
#include "race/progress/WaypointsManager.h"
#include "scenes/SceneCatalog.h"
#include "services/hub/BackKeyPage.h"

void RaceLogicFixture::SetUp()
{
    // These are static and outlive a test, so they are set before the game boots.
    MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
    DontDestoryV::currentLevel = 0;
    RankManager::playerFinalRank = 0;
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    // The record is written once the menu is open, so that it replaces whatever the start of the
    // game put there. With totLvlsPlayed at 1, level 0 is the newest one.
    GameData& r = record();
    r.myGameCoins = 0;
    r.totLvlsPlayed = 1;
    r.winstarsInLvl = std::vector<int>(15, 0);
    r.selectedbike = 0;
}

void RaceLogicFixture::TearDown()
{
    // The time scale is global, so a test that ends with the race paused would otherwise hold up
    // the next one.
    Time::SetTimeScale(1.0f);
    MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
    DontDestoryV::currentLevel = 0;
}

void RaceLogicFixture::OpenRace()
{
    // A career race takes its index from the current level: level 2 loads kRaceScene + 2. The
    // other two modes each have one fixed scene.
    const int index = race.mode == MiniRace::Mode::Career      ? kRaceScene + DontDestoryV::currentLevel
                      : race.mode == MiniRace::Mode::QuickRace ? SceneCatalog::kQuickRaceScene
                                                               : SceneCatalog::kFreeRideScene;
    game.scenes().AddToBuild(index, "MiniRace", [this](Scene&) { Build(); });
    game.scenes().LoadScene(index);
    ASSERT_TRUE(game.RunUntilScene("MiniRace"));
    // Two frames let the new components start before the test touches them.
    game.RunFrames(2);
}

// The track runs along +z from the origin, so metres along it are simply the z position, and
// riding backwards is a half turn about the vertical axis.
void RaceLogicFixture::Place(GameObject* racer, float metres, bool backwards)
{
    racer->transform()->SetPosition({0.0f, 0.0f, metres});
    racer->transform()->SetRotation(Quaternion::Euler(0.0f, backwards ? 180.0f : 0.0f, 0.0f));
}

void RaceLogicFixture::CrossFinishLine()
{
    // Calls the player's trigger handler directly. The bike does not have to be at the line, and
    // its position stays as it was.
    tracker->OnTriggerEnter(*finishLine);
}

int RaceLogicFixture::ServiceCallCount(const std::string& call)
{
    // A service call is logged under one prefix when skipped and another when made. Adding both
    // counts finds the call either way.
    return LogCapture::Count(LogLevel::Info, std::string(ServiceCalls::SkipPrefix()) + call) +
           LogCapture::Count(LogLevel::Info, std::string(ServiceCalls::CallPrefix()) + call);
}

// Runs while the scene loads. The pages and texts come before the manager and the trackers because
// those are handed references to them.
void RaceLogicFixture::Build()
{
    GameObject* scenario = GameObject::Create("gameScenario");
    hub = scenario->AddComponent<controlHub>();

    Canvas* canvas = DefaultControls::CreateCanvas("Hud");
    Transform* ui = canvas->transform();
    const auto text = [&](const char* name) { return DefaultControls::CreateText(name, ui, "", {200, 40}); };
    const auto page = [&](const char* name) {
        GameObject* go = DefaultControls::CreatePanel(name, ui)->gameObject();
        go->SetActive(false);
        return go;
    };

    // the ranking and the reward table of the career
    GameObject* rankObject = GameObject::Create("RankManager");
    ranking = rankObject->AddComponent<RankManager>();
    // The loop runs to and including the number of computer riders, which gives the player a line
    // too: three riders make four texts.
    for (int i = 0; i <= race.computerRiders; ++i)
        ranking->txtRanks.push_back(text("Rank"));
    playerRankText = text("PlayerRank");
    ranking->txtplayerRank = playerRankText;
    RewardManager* rewards = rankObject->AddComponent<RewardManager>();
    rewards->levelRewards.assign(15, {{kLevelRewards[0], kLevelRewards[1], kLevelRewards[2]}});

    // pages
    pausePopUp = page("PausePopUp");
    finishPage = page("LevelFinishPage");
    finishPage->AddComponent<Tween_LCmy::PageEntry>();
    Button* doubleButton = DefaultControls::CreateButton("Btn_Doublereward", finishPage->transform(), "2X", {200, 80});
    doubleReward = doubleButton->gameObject();
    doubleReward->SetActive(false);
    // The manager is created further down, so the handler looks it up at the click instead of
    // capturing a pointer now.
    doubleButton->onClick.AddListener([] { MyGamemanagermy::_inst->ButtonClickInGame("2Xreward"); });
    Button* next = DefaultControls::CreateButton("Btn_Next", finishPage->transform(), "NEXT", {200, 80});
    static_cast<RectTransform*>(next->transform())->SetAnchoredPosition({0, -200});
    next->onClick.AddListener([] { MyGamemanagermy::_inst->ButtonClickInGame("next"); });
    rewardText = DefaultControls::CreateText("Reward", finishPage->transform(), "0", {200, 40});
    resultText = DefaultControls::CreateText("Result", finishPage->transform(), "RACE FINISHED", {200, 40});
    Tween_LCmy* tweens = canvas->gameObject()->AddComponent<Tween_LCmy>();
    tweens->Btn_Doublereward = doubleReward;
    tweens->Btn_Next = next->gameObject();

    Image* loading = DefaultControls::CreatePanel("LoadingPage", ui);
    // Unlike the other pages this one stays active and is hidden by a scale of zero.
    loading->transform()->SetLocalScale(Vector3::zero());
    loading->gameObject()->AddComponent<LoadingBar>();

    // the race manager
    GameObject* managerObject = GameObject::Create("GameManager");
    manager = managerObject->AddComponent<MyGamemanagermy>();
    // As the race scenes do: the race claims the back key, which pauses it.
    managerObject->AddComponent<BackKeyPage>();
    manager->allLvls.assign(15, lvls{3, 0});
    manager->isQuickrace = race.mode == MiniRace::Mode::QuickRace;
    manager->isfreeRide = race.mode == MiniRace::Mode::FreeRide;
    lapText = text("Laps");
    manager->txt_LapCounttxt = lapText;
    manager->txt_totalcoins = text("Coins");
    manager->sound_txt = text("SoundLabel");
    manager->PausePopUp = pausePopUp;
    manager->LevelFinishPage_G = finishPage;
    manager->LoadingPage_G = loading->gameObject();
    manager->TwoXreward = doubleReward;
    manager->popupsParent = ui;

    // the centre line along +z and its orientation markers, two more than the waypoints
    GameObject* line = GameObject::Create("WaypointsManager");
    line->AddComponent<WaypointsManager>();
    GameObject* markers = GameObject::Create("RankingWayPoints");
    // With 10 waypoints 20 m apart, the last waypoint lies at 180 m and the last marker at 220 m.
    for (int i = 0; i < race.waypoints + 2; ++i) {
        const Vector3 at{0.0f, 0.0f, race.spacing * static_cast<float>(i)};
        if (i < race.waypoints)
            GameObject::Create("Waypoint" + std::to_string(i), line->transform())->transform()->SetPosition(at);
        GameObject::Create("Marker" + std::to_string(i), markers->transform())->transform()->SetPosition(at);
    }

    // the player's bike with its tracker and direction probe
    you = GameObject::Create("YOU");
    you->tag = "myplayer";
    you->AddComponent<AudioSource>()->playOnAwake = false;
    respawns = you->AddComponent<RespawnRecorder>();
    tracker = you->AddComponent<TrackPointmy>();
    tracker->isPlayer = true;
    tracker->totalLapsDone = 3;
    tracker->LevelFinishPage = finishPage;
    tracker->txt_reward = rewardText;
    tracker->txt_wintext = resultText;
    GameObject* probe = GameObject::Create("Probe", you->transform());
    AngleFindingmy* angles = probe->AddComponent<AngleFindingmy>();
    wrongWay = DefaultControls::CreateImage("WrongWay", ui, {300, 80})->gameObject();
    wrongWay->SetActive(false);
    angles->Wronwayimg = wrongWay;
    // The player starts in the lead: at 5 m, with the computer riders at 2, 1, 0 m and so on
    // behind.
    Place(you, 5.0f);

    // The builder runs again on every load of the scene, and the riders of an earlier load must
    // not stay in the list.
    riders.clear();
    for (int i = 0; i < race.computerRiders; ++i) {
        GameObject* rider = GameObject::Create("Rider" + std::to_string(i));
        rider->AddComponent<TrackPointmy>()->LevelFinishPage = finishPage;
        Place(rider, 2.0f - static_cast<float>(i));
        riders.push_back(rider);
        manager->TotalAiplayers.push_back(rider);
    }

    GameObject* finish = GameObject::Create("FinishLine");
    finish->tag = "FinishLine";
    BoxCollider* box = finish->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // The line lies on the last waypoint but one: with 10 waypoints 20 m apart that is waypoint 8,
    // at 160 m.
    finish->transform()->SetPosition({0.0f, 0.0f, race.spacing * static_cast<float>(race.waypoints - 2)});
    finishLine = box;
}
