// Watching a kept run: R watches the same replay again from its start, leaving goes back to the
// REPLAYS page, the page lists each run by the clock the replay shows, and the orbit camera
// turns with the mouse.

#include "menu/MenuManagermy.h"
#include "menu/replays/ReplayLibrary.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "race/replay/ReplayCamera.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "race/replay/ReplayViewer.h"
#include "tests/race/BikeFixture.h"

#include <ctime>

namespace {

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

class ReplayWatching : public BikeFixture {
protected:
    // Rides 8 s of the first level on bike 2, goes to the menu and starts watching the kept run
    // with the viewer.
    ReplayPlayer* Watch()
    {
        OpenRace(2, true);
        game.RunFrames(8 * 60);
        game.Open(kMenu);  // the run is kept as the last run
        const ReplayFile::ReadResult kept = ReplayFile::Load(ReplayRecorder::LastRunPath());
        EXPECT_TRUE(kept) << kept.error;
        if (kept)
            recording = *kept.replay;
        playersCoins = GameDataHandler::Instance->GameData->myGameCoins = 1500;
        EXPECT_EQ(ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(recording)), "");
        game.Open(SceneCatalog::kFirstCareerScene);
        ReplayPlayer* player = ReplayPlayer::current;
        EXPECT_NE(player, nullptr);
        if (player)
            player->gameObject()->AddComponent<ReplayViewer>();
        return player;
    }
    void Press(KeyCode key)
    {
        input.Hold(key);
        game.RunFrames(2);
        input.Release(key);
        game.RunFrames(2);
    }

    static constexpr int kMenu = SceneCatalog::kMenuScene;
    ReplayFile recording;
    int playersCoins = 0;
};

TEST_F(ReplayWatching, RWatchesTheSameReplayAgainFromItsStart)
{
    ReplayPlayer* first = Watch();
    ASSERT_NE(first, nullptr);
    game.RunUntil([&] { return first->framesPlayed() >= 200; });
    Press(KeyCode::R);
    ReplayPlayer* again = ReplayPlayer::current;
    ASSERT_NE(again, nullptr);
    // A replay, not a live race: nothing records it and no autopilot rides.
    EXPECT_EQ(ReplayRecorder::current, nullptr);
    EXPECT_EQ(GameObject::Find("Autopilot"), nullptr);
    EXPECT_LT(again->framesPlayed(), 10);
    EXPECT_EQ(again->replay(), recording);
    EXPECT_TRUE(game.engine().playerFilesHeld());
    again->gameObject()->AddComponent<ReplayViewer>();
    game.RunUntil([&] { return again->done() || again->diverged(); }, again->framesTotal() + 10);
    EXPECT_TRUE(again->done());
    EXPECT_FALSE(again->diverged()) << again->divergence();
    // Watched twice, the player's own record still comes back.
    game.Open(kMenu);
    EXPECT_FALSE(game.engine().playerFilesHeld());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, playersCoins);
}

// The race's level-failed pop-up at the end of a replay: its RETRY watches the replay again, its
// HOME goes back to the REPLAYS page, and what would reach past the replay is not offered.
TEST_F(ReplayWatching, TheRacePopupsButtonsActOnTheReplay)
{
    for (const char* pressed : {"Btn_RetryLF", "Btn_HomeLF"}) {
        SCOPED_TRACE(pressed);
        ReplayPlayer* player = Watch();
        ASSERT_NE(player, nullptr);
        game.RunUntil([&] { return player->done(); }, player->framesTotal() + 10);
        controlHub::Find()->LevelFailed();
        game.RunFrames(2);
        EventSystem* events = EventSystem::current();
        ASSERT_NE(events, nullptr);
        for (const char* notOffered : {"FreeBtnLF", "ShareBtn_Fail", "Btn_MGLF"})
            EXPECT_FALSE(events->ClickByName(notOffered)) << notOffered;
        ASSERT_TRUE(events->ClickByName(pressed));
        if (std::string(pressed) == "Btn_RetryLF") {
            game.RunFrames(2);
            ReplayPlayer* again = ReplayPlayer::current;
            ASSERT_NE(again, nullptr);
            EXPECT_LT(again->framesPlayed(), 10);
            EXPECT_EQ(again->replay(), recording);
            EXPECT_TRUE(game.engine().playerFilesHeld());
        } else {
            ASSERT_TRUE(game.RunUntilScene("MenuScene"));
            game.RunFrames(5);
            ASSERT_NE(MenuManagermy::inst, nullptr);
            EXPECT_EQ(MenuManagermy::inst->replaysPage->transform()->localScale().x, 1.0f);
            EXPECT_FALSE(game.engine().playerFilesHeld());
        }
        game.Open(kMenu);
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, playersCoins);
    }
}

TEST_F(ReplayWatching, LeavingGoesBackToTheReplaysPage)
{
    ASSERT_NE(Watch(), nullptr);
    game.RunFrames(60);
    Press(KeyCode::Escape);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    game.RunFrames(5);
    const MenuManagermy* menu = MenuManagermy::inst;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->replaysPage, nullptr);
    EXPECT_EQ(menu->replaysPage->transform()->localScale().x, 1.0f);
    EXPECT_EQ(menu->homePage->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(ReplayViewer::backToReplays);
    EXPECT_FALSE(game.engine().playerFilesHeld());
}

TEST_F(ReplayWatching, TheListShowsTheClockTheReplayEndsOnTheLevelPlaceBikeAndDay)
{
    ReplayPlayer* player = Watch();
    ASSERT_NE(player, nullptr);
    game.RunUntil([&] { return player->done(); }, player->framesTotal() + 10);
    const GameObject* status = GameObject::Find("ReplayStatus");
    const Text* text = status ? status->GetComponent<Text>() : nullptr;
    ASSERT_NE(text, nullptr);
    const std::string shown = text->text;
    game.Open(kMenu);

    const std::vector<ReplayLibrary::Entry> runs = ReplayLibrary::KeptRuns();
    ASSERT_EQ(runs.size(), 1u);  // not finished: no best run
    const std::vector<std::string> names = MenuManagermy::inst->bikeNames;
    ASSERT_GT(names.size(), 2u);
    const std::string time = ReplayFile::ClockText(recording.RaceLength());
    EXPECT_EQ(runs[0].Line(names), "LAST RUN   LEVEL 1   " + time + "   not finished   " + names[2] + "   " + Today());
    // The replay's own clock ends on the same time: "REPLAY   LEVEL 1   0:04.98 / 0:04.98 ..."
    EXPECT_NE(shown.find("REPLAY   LEVEL 1   " + time + " / " + time), std::string::npos) << shown;
    // The race clock starts with the start lights, not with the scene.
    EXPECT_NEAR(recording.RaceLength(), 8.0 - recording.startSeconds, 0.05);
}

TEST_F(ReplayWatching, TheOrbitCameraTurnsWithTheMouse)
{
    ASSERT_NE(Watch(), nullptr);
    game.RunFrames(2);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    ReplayCamera* orbit = camera->GetComponent<ReplayCamera>();
    ASSERT_NE(orbit, nullptr);
    orbit->SetMode(ReplayCamera::Mode::Orbit);
    orbit->orbitTurnRate = 0.0f;  // only the mouse turns it
    game.RunFrames(2);
    const float yaw = orbit->orbitYaw();
    const float height = orbit->orbitHeight;
    input.Drag({400, 300}, {600, 250}, 0.5f);
    EXPECT_NEAR(orbit->orbitYaw() - yaw, 200.0f * orbit->orbitMouseTurn, 0.05f);
    EXPECT_NEAR(orbit->orbitHeight - height, 50.0f * orbit->orbitMouseLift, 0.05f);
}
