// The revive pop-up after a fall and the level-failed pop-up.

#include "tests/race/RaceLogicFixture.h"

#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include "race/hud/Tween_LCmy.h"
#include "race/hud/WatchVedioClosePop.h"

TEST_F(RaceLogicFixture, ClosingTheRevivePopupFailsTheRaceOnce)
{
    OpenRace();
    // Raised by hand so that the check after the click can see closing the pop-up lower it.
    hub->watchvedioRespornv = true;
    hub->ShowVideoWatchPopUp();
    ASSERT_TRUE(Shown(hub->watchVideoPopUp));
    game.RunFrames(1);

    ASSERT_TRUE(input.Click("Btn_Close"));
    EXPECT_FALSE(Shown(hub->watchVideoPopUp));
    EXPECT_TRUE(Shown(hub->LevelFailedPopUp));
    EXPECT_FALSE(hub->watchvedioRespornv);
    EXPECT_FALSE(hub->watchvedoResornCallback);
    // Exactly one report and one interstitial: the count would be 2 if closing the pop-up and
    // failing the race both sent them.
    EXPECT_EQ(ServiceCallCount("SetReachedPage Level_Failed"), 1);
    EXPECT_EQ(ServiceCallCount("ShowLevelFailedInterstitialAd"), 1);

    // A second close of the hidden pop-up changes nothing.
    WatchVedioClosePop::_inst->ClosePop();
    EXPECT_FALSE(input.Click("Btn_Close"));
    EXPECT_EQ(ServiceCallCount("SetReachedPage Level_Failed"), 1);
    // A failed race pays nothing.
    EXPECT_EQ(record().myGameCoins, 0);
    // The amount the double-reward button would pay out also stays 0, not just the coins in the
    // record.
    EXPECT_EQ(MyGamemanagermy::DoubleRewardCoins, 0);
}

TEST_F(RaceLogicFixture, WatchWithoutAVideoLeavesThePopupOpen)
{
    OpenRace();
    hub->ShowVideoWatchPopUp();
    game.RunFrames(1);
    ASSERT_TRUE(input.Click("Btn_Watch"));
    EXPECT_TRUE(Shown(hub->watchVideoPopUp));
    EXPECT_EQ(respawns->respawns, 0);
    // The video was requested, but nothing reports it as watched, so the pop-up stays open and no
    // respawn is sent.
    EXPECT_EQ(ServiceCallCount("ShowRewardVideoWithCallback"), 1);
}

TEST_F(RaceLogicFixture, CompletedReviveVideoRespawnsTheBike)
{
    OpenRace();
    hub->ShowVideoWatchPopUp();
    game.RunFrames(1);
    // Calls the video's result handler directly, in place of a played video.
    WatchVedioClosePop::_inst->ReviveVideoWatched(true);
    EXPECT_FALSE(Shown(hub->watchVideoPopUp));
    EXPECT_EQ(respawns->respawns, 1);
    // An unwatched video must not respawn the bike, so the count stays at the 1 from the completed
    // one.
    WatchVedioClosePop::_inst->ReviveVideoWatched(false);
    EXPECT_EQ(respawns->respawns, 1);
}

TEST_F(RaceLogicFixture, LateReviveVideoLeavesTheFailedPopupAsItIs)
{
    OpenRace();
    hub->ShowVideoWatchPopUp();
    game.RunFrames(1);
    WatchVedioClosePop* pop = WatchVedioClosePop::_inst;
    // Closing the offer already fails the race; the video's result then arrives after that
    // decision.
    pop->ClosePop();
    ASSERT_TRUE(Shown(hub->LevelFailedPopUp));
    pop->ReviveVideoWatched(true);
    // The respawn request is still sent, but it doesn't take the failed pop-up away.
    EXPECT_EQ(respawns->respawns, 1);
    EXPECT_TRUE(Shown(hub->LevelFailedPopUp));
}

TEST_F(RaceLogicFixture, LevelFailedButtonsEnterAndRetryReloadsTheRace)
{
    OpenRace();
    hub->LevelFailed();
    // The buttons are there at once: the pop-up never sits empty.
    game.RunFor(Tween_LCmy::kFailedButtonsSeconds);
    // A new manager can take the old one's address: the old one is followed by its handle.
    const Handle<MyGamemanagermy> before(manager);
    ASSERT_TRUE(input.Click("Btn_RetryLF"));
    ASSERT_TRUE(game.RunUntil([&] { return MyGamemanagermy::_inst && !before.Get(); }, 120));
}

TEST_F(RaceLogicFixture, LevelFailedHomeGoesToTheMenu)
{
    OpenRace();
    hub->LevelFailed();
    game.RunFor(Tween_LCmy::kFailedButtonsSeconds);
    // Unlike the retry button, this one leaves the race, so waiting for the menu's scene name is
    // enough and no handle is needed.
    ASSERT_TRUE(input.Click("Btn_HomeLF"));
    EXPECT_TRUE(game.RunUntilScene("MenuScene", 120));
}

// While the offer waits for an answer, the race waits too: no game time passes, so the
// computer riders, the race clock and the ghost's gap stand still; the respawn lets it go on.
TEST_F(RaceLogicFixture, TheRaceIsHeldWhileTheReviveOfferIsUpAndGoesOnAfterTheRespawn)
{
    OpenRace();
    game.RunFor(0.5);
    hub->ShowVideoWatchPopUp();
    const double heldAt = Time::time();
    const double fixedAt = Time::fixedTime();
    game.RunFor(2.0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::time(), heldAt);
    EXPECT_EQ(Time::fixedTime(), fixedAt) << "no physics step while held";

    WatchVedioClosePop::_inst->ReviveVideoWatched(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    game.RunFor(0.5);
    EXPECT_NEAR(Time::time() - heldAt, 0.5, 0.02);
}

TEST_F(RaceLogicFixture, TheBackKeyOnTheReviveOfferDeclinesItAsNoThanksDoes)
{
    OpenRace();
    hub->ShowVideoWatchPopUp();
    game.RunFrames(1);
    input.Hold(KeyCode::Escape);
    game.RunFrames(2);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
    EXPECT_FALSE(Shown(hub->watchVideoPopUp));
    EXPECT_TRUE(Shown(hub->LevelFailedPopUp));
    EXPECT_EQ(ServiceCallCount("SetReachedPage Level_Failed"), 1);
    EXPECT_FALSE(pausePopUp->activeInHierarchy() && pausePopUp->transform()->localScale().x > 0.0f)
        << "the back key is not also a pause";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the level-failed pop-up holds the race now";
}

TEST_F(RaceLogicFixture, TheLevelFailedPopupHoldsTheRaceUntilThePlayerLeaves)
{
    OpenRace();
    hub->ShowVideoWatchPopUp();
    game.RunFrames(1);
    const double heldAt = Time::time();
    ASSERT_TRUE(input.Click("Btn_Close"));
    game.RunFor(2.0);
    EXPECT_EQ(Time::time(), heldAt) << "no race time passes between the offer and the failed pop-up either";
    // Its buttons still make their entry (on real time) and take the player on at full speed.
    ASSERT_TRUE(input.Click("Btn_HomeLF"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.RunUntilScene("MenuScene", 120));
}
