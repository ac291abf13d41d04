// The in-game toast: its texts, the coin grant, the slide timings, one panel for the run, and the
// connectivity probe of the start-up.

#include "tests/services/ServicesFixture.h"

#include <filesystem>

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataHandler.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/InternetHandler.h"
#include "services/native/SaveFailureToast.h"
#include "services/native/ToastPopupScript.h"

// Checks the toast from its text rule up to its behaviour in the running game. The first test
// calls the static ToastText without a game, while the others use a booted one, act on its shared
// singletons and step frames so that coroutines, slides and saves advance. A message with a grant
// phrase is cut right after "Successfully", so "3 Keys Added Successfully today" loses its last
// word; other texts, the empty one included, come back unchanged.
TEST(ToastContent, GrantPhrasesKeepTheAmountAndDropTheRest)
{
    struct Case {
        const char* msg;
        const char* shown;
    };
    for (const Case& c : {Case{"500 Coins Added Successfully", "500 Coins Added Successfully"},
                          Case{"3 Keys Added Successfully today", "3 Keys Added Successfully"},
                          Case{"2 Wings Added Successfully and more", "2 Wings Added Successfully"},
                          Case{"1 Scorebooster Added Successfully", "1 Scorebooster Added Successfully"},
                          Case{"Not enough coins", "Not enough coins"}, Case{"", ""}})
        EXPECT_EQ(BridgeManager_Quorvel::ToastText(c.msg), c.shown) << c.msg;
}

TEST_F(BootedGame, CoinsAddShowsTheToastAddsTheCoinsAndRefreshesTheCoinText)
{
    GameData& record = *GameDataHandler::Instance->GameData;
    record.myGameCoins = 250;
    BridgeManager_Quorvel::Instance->CoinsAdd(500);
    EXPECT_EQ(ToastText(), "500 Coins Added Successfully");
    EXPECT_EQ(record.myGameCoins, 750);
    EXPECT_EQ(MenuManagermy::inst->txt_totalcoins->text, "750");

    // The sum would be 2147484000, 353 past the largest signed 32-bit value, so the grant has to
    // clamp instead of wrapping to a negative balance.
    record.myGameCoins = 2147483000;
    BridgeManager_Quorvel::Instance->CoinsAdd(1000);
    EXPECT_EQ(record.myGameCoins, 2147483647) << "the balance stops at the 32-bit limit";
}

TEST_F(BootedGame, ToastSlidesInAfterHalfASecondAndOutAfterTwo)
{
    hub().ShowToast("Hello");
    auto* panel = static_cast<RectTransform*>(hub().toastPopUp->transform());
    // The samples bracket both slides: still hidden at y -250 just before 0.5 s, fully in at 250
    // by 1.05 s, still there just before 2 s and hidden again by 2.55 s.
    struct Sample {
        double atSeconds;
        float y;
    };
    double now = 0.0;
    for (const Sample& s : {Sample{0.45, -250.0f}, Sample{1.05, 250.0f}, Sample{1.95, 250.0f}, Sample{2.55, -250.0f}}) {
        // Sample times count from ShowToast but RunFor takes a duration, so only the difference is
        // run: 0.45, 0.60, 0.90, then 0.60 seconds.
        game.RunFor(s.atSeconds - now);
        now = s.atSeconds;
        EXPECT_NEAR(panel->anchoredPosition().y, s.y, 0.5f) << s.atSeconds;
    }
}

TEST_F(BootedGame, ALaterToastPanelRemovesItselfAndTheFirstStays)
{
    ToastPopupScript* first = ToastPopupScript::Instance;
    GameObject* parent = GameObject::Create("LaterToastCanvas");
    GameObject* panel = DefaultControls::CreateImage("ToastPopUp", parent->transform(), {10, 10})->gameObject();
    panel->AddComponent<ToastPopupScript>();
    game.RunFrames(1);
    EXPECT_EQ(ToastPopupScript::Instance, first);
    // The search is for the parent, so the duplicate must take its whole canvas with it, not just
    // the panel.
    EXPECT_EQ(GameObject::Find("LaterToastCanvas"), nullptr);
}

TEST_F(BootedGame, ProbeWithoutAnAnswerReportsOffline)
{
    GameObject* go = GameObject::Create("Probe");
    InternetHandler* probe = go->AddComponent<InternetHandler>();
    probe->probeUrl = DevServerProcess::DownOrigin() + "/probe";
    // The optional keeps "no answer yet" apart from an answer of false, which a plain bool could
    // not do.
    std::optional<bool> result;
    probe->StartCoroutine(probe->CheckInternetConnection([&](bool connected) { result = connected; }));
    EXPECT_TRUE(game.RunUntil([&] { return result.has_value(); }, 60));
    EXPECT_EQ(result, false);
    EXPECT_FALSE(probe->failed) << "an error, not the time limit";
}

TEST_F(BootedGame, ASaveThatCannotBeWrittenIsToldOnceAndAgainAfterItHadWorked)
{
    const std::filesystem::path save = GameConstants_Quorvel::LocalGameDataPath();
    GameData& record = *GameDataHandler::Instance->GameData;
    const auto earnAndSave = [&] {
        record.AddCoins(10);
        game.RunFrames(3);
    };
    std::filesystem::remove(save);
    std::filesystem::create_directory(save);  // a folder in the file's place: every save fails
    earnAndSave();
    EXPECT_EQ(ToastText(), SaveFailureToast::kMessage);

    // "Hello" is a marker: it replaces the failure text, so a repeated notice would be seen
    // overwriting it.
    hub().ShowToast("Hello");
    earnAndSave();
    EXPECT_EQ(ToastText(), "Hello") << "the same failure is not told at every save";

    // The folder is empty, so remove can delete it and the next save can create a regular file.
    // That success is what lets the later failure be told again.
    std::filesystem::remove(save);
    earnAndSave();
    ASSERT_TRUE(std::filesystem::is_regular_file(save));
    EXPECT_EQ(ToastText(), "Hello") << "a save that works says nothing";

    std::filesystem::remove(save);
    std::filesystem::create_directory(save);
    earnAndSave();
    EXPECT_EQ(ToastText(), SaveFailureToast::kMessage);
    std::filesystem::remove(save);
}
