// The race manager: set-up from the selection, pause and back key, the buttons that leave the
// race, the sound switch.

#include "tests/race/RaceLogicFixture.h"

#include "platform/core/Handle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"

namespace {

// Holds Escape for one frame and releases it for another. The released frame matters: without it,
// a second call straight after the first would look like one long hold and not a new press.
void PressBack(InputDriver& input, GameHarness& game)
{
    input.Hold(KeyCode::Escape);
    game.RunFrames(1);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
}

} // namespace

TEST_F(RaceLogicFixture, StartShowsCoinsLapsAndTellsTheRankingEveryRacer)
{
    // Record, level and rider count are set before OpenRace, because the set-up reads them as the
    // scene opens. The ranking then counts the five computer riders plus "YOU", which makes 6.
    record().myGameCoins = 1234;
    race.computerRiders = 5;
    DontDestoryV::currentLevel = 4;
    record().totLvlsPlayed = 5;
    OpenRace();
    EXPECT_EQ(manager->txt_totalcoins->text, "1,234");
    EXPECT_EQ(lapText->text, "0/3");
    EXPECT_EQ(ranking->totalplayerCount, 6);
    EXPECT_EQ(ServiceCallCount("SetReachedPage Game_Page"), 1);
    EXPECT_EQ(ServiceCallCount("RequestInterstitial 0"), 1);
    // The race's own copies of the two pop-up templates, hidden.
    ASSERT_TRUE(hub->watchVideoPopUp);
    ASSERT_TRUE(hub->LevelFailedPopUp);
    EXPECT_FALSE(Shown(hub->watchVideoPopUp));
    EXPECT_FALSE(Shown(hub->LevelFailedPopUp));
    EXPECT_EQ(hub->currentbike, record().selectedbike);
}

// PressBack still works at time scale 0 because it counts frames, not game time.
TEST_F(RaceLogicFixture, BackKeyPausesExceptOnTheFinishPage)
{
    OpenRace();
    PressBack(input, game);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pausePopUp->activeSelf());
    // Pressed again while paused: still paused, the pop-up shown again.
    pausePopUp->SetActive(false);
    PressBack(input, game);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pausePopUp->activeSelf());

    manager->ButtonClickInGame("resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(pausePopUp->activeSelf());
    EXPECT_EQ(ServiceCallCount("SetReachedPage Revive_Clicked"), 1);

    CrossFinishLine();
    // The finish page opens a moment after the line is crossed. The assert below makes sure it is
    // up, since a back press before that would test an ordinary pause.
    game.RunFor(1.1);
    ASSERT_TRUE(finishPage->activeSelf());
    PressBack(input, game);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(pausePopUp->activeSelf());
}

TEST_F(RaceLogicFixture, RestartFromPauseRestoresTimeAndReloadsTheRace)
{
    OpenRace();
    manager->PauseBtnClick();
    // Raised by hand so that the restart has something to clear; a flag left up would make the
    // reloaded race look finished.
    hub->isLevelCompleted = true;
    manager->ButtonClickInGame("restart");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hub->isLevelCompleted);
    EXPECT_EQ(manager->LoadingPage_G->transform()->localScale(), Vector3::one());
    // A new manager can take the old one's address: the old one is followed by its handle.
    const Handle<MyGamemanagermy> before(manager);
    // Both halves are needed. The instance pointer alone is already set by the old manager, and
    // the emptied handle alone would also hold between the two scenes, before the new manager
    // exists.
    ASSERT_TRUE(game.RunUntil([&] { return MyGamemanagermy::_inst && !before.Get(); }, 120));
    EXPECT_EQ(game.scenes().activeScene().name, "MiniRace");
}

TEST_F(RaceLogicFixture, PauseToHomeGoesToTheMenuWithItsInterstitial)
{
    OpenRace();
    manager->PauseBtnClick();
    manager->ButtonClickInGame("pauseToHome");
    // Checked before any further frame runs: time must be restored by the click itself, not by the
    // menu once it has loaded.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(pausePopUp->activeSelf());
    EXPECT_EQ(ServiceCallCount("ShowPauseToHomeInterstitalAd"), 1);
    EXPECT_TRUE(game.RunUntilScene("MenuScene", 120));
}

// One race mode and the state in which the menu must open after "next" in that mode.
struct NextCase {
    MiniRace::Mode mode;
    CurrentStateInMenu entry;
};

std::string NextCaseName(const ::testing::TestParamInfo<NextCase>& info)
{
    // Indexed by the enum's value, so the order must match MiniRace::Mode. A new mode needs an
    // entry here, or the lookup runs past the array.
    const char* modes[] = {"Career", "QuickRace", "FreeRide"};
    return modes[static_cast<int>(info.param.mode)];
}

class NextButton : public RaceLogicFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButton, OpensTheMenuInTheModesEntryState)
{
    race.mode = GetParam().mode;
    OpenRace();
    CrossFinishLine();
    // Longer than the 1.1 s that is enough for the page itself, because its buttons make an entry
    // before they can be clicked.
    game.RunFor(4.0);
    ASSERT_TRUE(input.Click("Btn_Next"));
    EXPECT_EQ(MenuManagermy::FromToBikeSelectionis, GetParam().entry);
    EXPECT_FALSE(hub->isLevelCompleted);
    EXPECT_TRUE(game.RunUntilScene("MenuScene", 120));
}

// Quick race and free ride share one entry state; only career has its own.
INSTANTIATE_TEST_SUITE_P(Modes, NextButton,
                         ::testing::Values(NextCase{MiniRace::Mode::Career, CurrentStateInMenu::lvlFinishtoNext},
                                           NextCase{MiniRace::Mode::QuickRace, CurrentStateInMenu::lvlfinistoquickrace},
                                           NextCase{MiniRace::Mode::FreeRide, CurrentStateInMenu::lvlfinistoquickrace}),
                         NextCaseName);

// The stored setting before the click, the value expected after it, and the label expected on the
// button.
struct SoundCase {
    int stored;
    int storedAfter;
    const char* labelAfter;
};

std::string SoundCaseName(const ::testing::TestParamInfo<SoundCase>& info)
{
    // Test names may hold only letters, digits and underscores, so a negative stored value would
    // need another spelling here.
    return "Stored" + std::to_string(info.param.stored);
}

class SoundSwitch : public RaceLogicFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwitch, TogglesOnlyZeroAndOne)
{
    OpenRace();
    // A marker text: the case with 7 expects it back, which shows that the click left the label
    // alone as well as the setting.
    manager->sound_txt->text = "unchanged";
    Preferences::SetInt("soundOnoff", GetParam().stored);
    manager->ButtonClickInGame("sound");
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(Preferences::GetInt("soundOnoff", -1), GetParam().storedAfter);
    EXPECT_EQ(manager->sound_txt->text, GetParam().labelAfter);
    // The player's engine audio follows the setting.
    EXPECT_EQ(you->GetComponent<AudioSource>()->mute(), GetParam().storedAfter != 1);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSwitch,
                         ::testing::Values(SoundCase{1, 0, "SOUND OFF"}, SoundCase{0, 1, "SOUND ON"},
                                           SoundCase{7, 7, "unchanged"}),
                         SoundCaseName);

TEST_F(RaceLogicFixture, BikeShownIsTheSelectedOne)
{
    record().selectedbike = 2;
    race.computerRiders = 0;
    OpenRace();
    std::vector<GameObject*> bikes;
    for (int i = 0; i < 4; ++i)
        bikes.push_back(GameObject::Create("Bike" + std::to_string(i)));
    manager->Bikes = bikes;
    // The argument is 0 but the record selects 2, so bike 2 being the active one shows that the
    // choice comes from the record.
    manager->CurrentBikeModer(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bikes[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_EQ(manager->curntbik, 2);
}

TEST_F(RaceLogicFixture, ContinueButtonRaisesTheCallbackFlag)
{
    OpenRace();
    manager->WatchVedioToContinue();
    EXPECT_TRUE(hub->watchvedoResornCallback);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Watch vedio to continue"));
}

// The revive offer and the level-failed pop-up are not covered by a pause: the back key and the
// pause button leave the race running and the pop-up on top.
TEST_F(RaceLogicFixture, PauseIsRefusedWhileTheReviveOrFailedPopupShows)
{
    const struct {
        const char* popup;
        // A plain function pointer is enough, as the lambdas capture nothing. The hub is passed in
        // because each round opens a new race with a new hub.
        void (*show)(controlHub&);
    } cases[] = {
        {"revive", [](controlHub& h) { h.ShowVideoWatchPopUp(); }},
        {"failed", [](controlHub& h) { h.LevelFailed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        OpenRace();
        c.show(*hub);
        game.RunFrames(1);
        // The pop-up holds the race itself; neither the back key nor the button pauses on top.
        PressBack(input, game);
        // Time already stands still because of the pop-up, so this alone cannot tell a refused
        // pause from an accepted one; the hidden pause pop-up does.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(pausePopUp->activeSelf());
        manager->PauseBtnClick();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(pausePopUp->activeSelf());
    }
}

// However the game came to be paused, every button that leaves the race runs the next scene at
// full speed.
TEST_F(RaceLogicFixture, EveryWayOutOfARaceRunsAtFullSpeed)
{
    for (const char* way : {"restart", "pauseToHome", "lvlFinishToHome", "next"}) {
        SCOPED_TRACE(way);
        OpenRace();
        // Stops time directly, without the pause button, so the exits cannot rely on the pause
        // pop-up having been opened.
        Time::SetTimeScale(0.0f);
        manager->ButtonClickInGame(way);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        const Handle<MyGamemanagermy> before(manager);
        // Waits only for the old manager to go, since some of these exits lead to the menu, where
        // no new one appears. The next round then starts from a finished scene change.
        ASSERT_TRUE(game.RunUntil([&] { return !before.Get(); }, 120));
    }
}
