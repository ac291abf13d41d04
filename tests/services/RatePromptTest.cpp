// The rating and sharing prompts: the rate pop-up's stars and its three answers, when it may
// open, the player's rating kept in the save file, the hub's native rate dialog reporting its
// answers, and the finish page of a won career level asking at the configured levels.

#include "tests/services/AnalyticsFixture.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataFile.h"
#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/serialization/NrbfClassBuilder.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/LevelFinishPrompts.h"
#include "race/progress/RankManager.h"
#include "scenes/raceui/RatePopups.h"
#include "services/social/OnClickRate.h"
#include "services/social/RatePopHandler.h"
#include "services/social/RatePopUp_Quorvel.h"
#include "services/social/ShareAndRateV.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The fixture boots the game, builds the pop-ups on a canvas of its own and sets the configuration
// so that a prompt is allowed. The tests then ask for the prompt at a level and tap stars and
// buttons by object name. Results are read from the objects' visibility, the player's record, the
// opened store page, toasts and the analytics payloads. Configuration and record belong to the
// running game, so a case that changes them puts them back before the next. The finish-page test
// leaves this canvas and opens career scenes, where the page asks by itself.
constexpr const char* kStore = "market://details?id=com.tiltrider.test";

// The booted game with the race's two pop-ups built on a canvas above the menu, the rate prompt
// enabled at levels 3, 7 and 10.
class RatePrompt : public BootedGame {
protected:
    void SetUp() override
    {
        // The base class boots the game, and the configuration and the player's record used below
        // exist only after that.
        BootedGame::SetUp();
        Canvas* canvas = DefaultControls::CreateCanvas("PromptCanvas", {1280.0f, 720.0f}, 50);
        like = DefaultControls::CreateButton("Btn_like_lc", canvas->transform(), "LIKE", {150, 80});
        // The LIKE button is handed over because it is what opens the share-and-rate pop-up.
        popups = RatePopups::Build(canvas->transform(), like);
        game.RunFrames(1);
        config().RatePopUp.isEnabled = true;
        config().RatePopUp.levelNumbers = std::vector<int>{3, 7, 10};
        config().RatePopUp.isNotNowButton = true;
        // A rated player is not asked again, so a flag left at true would keep the pop-up shut in
        // the tests that follow.
        record().isRated = false;
    }

    // Looked up on each call and not stored, because tests drop and reload the record while they
    // run. There has to be a record when this is called.
    static GameData& record() { return *GameDataHandler::Instance->GameData; }
    static RatePopHandler& handler() { return *RatePopHandler::Instance; }
    bool Shown() const { return popups.rate->activeSelf(); }
    // Asks for the pop-up at a level and lets a frame pass, as a player sees it before tapping.
    void Ask(int levelNumber)
    {
        handler().ShowRatePopUp(levelNumber);
        game.RunFrames(1);
    }
    bool Active(const std::string& name) const
    {
        // A name missing under the panel counts as not shown. activeInHierarchy also gives false
        // for a button that is switched on inside a hidden pop-up.
        const Transform* t = popups.rate->transform()->Find("Panel/" + name);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Which of the two answers the pop-up offers: "rate", "thank you", "none" or "both".
    std::string Offered() const
    {
        const bool rate = Active("Btn_Rate");
        const bool thanks = Active("Btn_ThankYou");
        return rate && thanks ? "both" : rate ? "rate" : thanks ? "thank you" : "none";
    }
    int FilledStars() const
    {
        int filled = 0;
        // The stars are named by place, 0 to 4, so tapping star "3" fills four of them.
        for (int place = 0; place < 5; ++place)
            filled += Active(std::to_string(place) + "/Filled") ? 1 : 0;
        return filled;
    }
    // The event names the app-analytics service received, oldest first.
    std::vector<std::string> Events() const
    {
        // Events still waiting to be sent are pushed out first; without this the payloads read
        // below could lack the latest ones.
        AnalyticsFixture::FlushAll();
        std::vector<std::string> names;
        for (const std::string& payload : AnalyticsFixture::Payloads(game.dataFolder(), "firebase")) {
            const JsonParseResult parsed = JsonValue::Parse(payload);
            const JsonValue* event = parsed && parsed.value->IsObject() ? parsed.value->Find("event") : nullptr;
            // Payloads that do not parse or carry no event name are passed over, so they cannot
            // upset the search for a name.
            if (event)
                names.push_back(event->AsString());
        }
        return names;
    }
    // Searches the events since the game started, not just those of the last step. A check that an
    // event is absent therefore has to come before the step that sends it.
    bool Sent(std::string_view event) const
    {
        const std::vector<std::string> names = Events();
        return std::find(names.begin(), names.end(), event) != names.end();
    }

    Button* like = nullptr;
    // The pop-ups built by SetUp, not those of a race scene. The finish-page test uses
    // RatePopHandler::Instance for that reason.
    RatePopups::Popups popups;
};

} // namespace

TEST(OnClickRate, AStarsPlaceIsItsNameFromZeroToFour)
{
    EXPECT_EQ(OnClickRate::PlaceOf("0"), 0);
    EXPECT_EQ(OnClickRate::PlaceOf("4"), 4);
    // The whole name must be one digit in range: "01x" and " 2" hold a usable digit but also
    // something else, and "5" is one past the last star.
    for (const char* name : {"", "5", "-1", "01x", "star", " 2"})
        EXPECT_EQ(OnClickRate::PlaceOf(name), -1) << name;
}

TEST_F(RatePrompt, StarsChosenDecideBetweenTheStoreAndTheThankYou)
{
    struct Case {
        std::vector<const char*> stars;  // the stars tapped, in order
        const char* offered;
        int filled;
    };
    // Four stars or more lead to the store, fewer to the thank-you. The last star tapped decides:
    // after "4" and then "1" the filled stars go down from five to two and the offer changes with
    // them.
    const Case cases[] = {
        {{"2"}, "thank you", 3},
        {{"3"}, "rate", 4},
        {{"4"}, "rate", 5},
        {{"0"}, "thank you", 1},
        {{"4", "1"}, "thank you", 2},
        {{"1", "3"}, "rate", 4},
    };
    for (const Case& c : cases) {
        // A pop-up that is already open ignores a new request, so it is closed first. The cases
        // tap no answer, so the player stays unrated and the next request is not refused.
        popups.rate->SetActive(false);
        Ask(3);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(FilledStars(), 0) << "each opening starts empty";
        for (const char* star : c.stars)
            ASSERT_TRUE(input.Click(star)) << star;
        EXPECT_EQ(Offered(), c.offered) << c.stars.size() << " taps, last " << c.stars.back();
        EXPECT_EQ(FilledStars(), c.filled) << c.stars.back();
        // selectedStars is a count, not a place: star "2" gives 3.
        EXPECT_EQ(RatePopUp_Quorvel::Instance->selectedStars, c.filled);
    }
}

TEST_F(RatePrompt, OpeningEmptiesTheStarsKeepsTheLastAnswerAndShowsLaterByConfiguration)
{
    Ask(3);
    EXPECT_EQ(Offered(), "none") << "no answer before a star";
    EXPECT_TRUE(Active("Btn_Later"));
    ASSERT_TRUE(input.Click("3"));
    // The back key answers "later".
    input.Hold(KeyCode::Escape);
    // The key is held for one frame so that the pop-up can see it, then released and given another
    // frame to settle.
    game.RunFrames(1);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE) << "the key went to the pop-up, not the exit dialog";

    // With this setting off the "later" button is hidden, so the click on it below must find
    // nothing to press.
    config().RatePopUp.isNotNowButton = false;
    Ask(7);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(RatePopUp_Quorvel::Instance->selectedStars, 0);
    EXPECT_EQ(FilledStars(), 0);
    // Star "3" was tapped in the opening before, so "rate" is still offered although the stars are
    // empty again.
    EXPECT_EQ(Offered(), "rate") << "the answer of the last opening stays until a star is chosen";
    EXPECT_FALSE(Active("Btn_Later"));
    EXPECT_FALSE(input.Click("Btn_Later"));
}

TEST_F(RatePrompt, EachAnswerHidesThePopUpAndOnlyRateAndThankYouCountAsRated)
{
    struct Case {
        const char* star;
        const char* button;
        bool rated;
        const char* opened;  // "" for none
        const char* toast;   // "" for none
        std::string_view event;
    };
    const Case cases[] = {
        {"4", "Btn_Rate", true, kStore, "", RatePopUp_Quorvel::kRateEvent},
        {"1", "Btn_ThankYou", true, "", "Thank You for Your Feedback", RatePopUp_Quorvel::kThankYouEvent},
        {"2", "Btn_Later", false, "", "", RatePopUp_Quorvel::kLaterEvent},
    };
    for (const Case& c : cases) {
        // The first two cases end with the player rated, which would make the next request be
        // refused.
        record().isRated = false;
        // Text left over from an earlier toast would otherwise be taken for a toast of this case;
        // the last case expects none after "Btn_ThankYou" has shown one.
        hub().toastPopUp->GetComponentInChildren<Text>(true)->text.clear();
        // The count is kept because the first case's store page remains the last opened URL. Only
        // a grown count means that this case opened something.
        const std::size_t opened = Application::openedURLs().size();
        Ask(10);
        ASSERT_TRUE(input.Click(c.star));
        ASSERT_TRUE(input.Click(c.button)) << c.button;
        EXPECT_FALSE(Shown()) << c.button;
        EXPECT_EQ(record().isRated, c.rated) << c.button;
        EXPECT_EQ(Application::openedURLs().size() > opened ? LastOpenedUrl() : "", c.opened) << c.button;
        EXPECT_EQ(ToastText(), c.toast) << c.button;
        EXPECT_TRUE(Sent(c.event)) << c.event;
    }
    // After "later" the prompt comes again at the next configured level; after rating it does not.
    Ask(7);
    // The last case answered "later" and left the player unrated, so level 7 may ask again.
    EXPECT_TRUE(Shown());
}

TEST_F(RatePrompt, ShowRatePopUpRefusesEachConditionThatDoesNotHold)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> repair;
    };
    // Kept before any case runs, since the first case sets the global pointer to null and needs
    // this copy to restore it.
    ServerDataHandler* const configHandler = ServerDataHandler::Instance;
    std::optional<GameData> kept;
    // Each row breaks one condition while the others hold, so a refusal can have just one cause.
    // The repair must undo exactly what was spoiled, or the later rows would be refused for the
    // wrong reason.
    const Case cases[] = {
        {"no configuration", [&] { ServerDataHandler::Instance = nullptr; }, [&] { ServerDataHandler::Instance = configHandler; }},
        {"prompts off", [] { config().RatePopUp.isEnabled = false; }, [] { config().RatePopUp.isEnabled = true; }},
        {"level not listed", [] { config().RatePopUp.levelNumbers = std::vector<int>{4, 8}; },
         [] { config().RatePopUp.levelNumbers = std::vector<int>{3, 7, 10}; }},
        {"no level list", [] { config().RatePopUp.levelNumbers.reset(); },
         [] { config().RatePopUp.levelNumbers = std::vector<int>{3, 7, 10}; }},
        {"already rated", [] { record().isRated = true; }, [] { record().isRated = false; }},
        {"no player record",
         [&] {
             // Moving out of a std::optional leaves it holding a moved-from value, so the reset on
             // the next line is what really makes the record absent.
             kept = std::move(GameDataHandler::Instance->GameData);
             GameDataHandler::Instance->GameData.reset();
         },
         [&] { GameDataHandler::Instance->GameData = std::move(kept); }},
    };
    for (const Case& c : cases) {
        c.spoil();
        Ask(7);
        EXPECT_FALSE(Shown()) << c.name;
        c.repair();
    }
    // This also proves the refusals above: a pop-up that could not open at all would have passed
    // every one of them.
    Ask(7);
    ASSERT_TRUE(Shown()) << "every condition holds again";

    // Asked again while it is open, it does not open a second time (the stars chosen stay).
    ASSERT_TRUE(input.Click("3"));
    Ask(7);
    // Star "3" fills four, and the count is still four after the second request. A real reopening
    // would have emptied them, as each opening does.
    EXPECT_EQ(FilledStars(), 4);
}

TEST_F(RatePrompt, TheRatingIsKeptInTheSaveFileAndAnOldFileWithoutItReadsAsNotRated)
{
    Ask(3);
    ASSERT_TRUE(input.Click("0"));
    ASSERT_TRUE(input.Click("Btn_ThankYou"));
    // Going to the background is a save point; the next start reads the file again.
    GameDataHandler::Instance->OnApplicationPause(true);
    // The record in memory is dropped, so the rating checked below can only have come from the
    // file.
    GameDataHandler::Instance->GameData.reset();
    GameDataHandler::Instance->NoInternetLoadGameData();
    ASSERT_TRUE(GameDataHandler::Instance->GameData);
    EXPECT_TRUE(record().isRated);
    Ask(3);
    EXPECT_FALSE(Shown()) << "rated before the restart";

    // A file written before the record had the flag: everything else loads, the flag is false.
    const std::vector<std::uint8_t> bytes = [] {
        // Builds a record with just two of its fields, as a file from before the rating flag would
        // have had them.
        NrbfGraph graph;
        const NrbfRef root = NrbfClassBuilder(graph, "GameData", std::string(GameDataFile::kLibraryName))
                                 .AddInt32("myGameCoins", 1234)
                                 .AddInt32("totLvlsPlayed", 4)
                                 .Build();
        NrbfResult<std::vector<std::uint8_t>> written = NrbfWriter::Write(graph, root);
        // A failed write gives an empty vector, which the assertion right after it catches before
        // the save file is overwritten.
        return written ? *written : std::vector<std::uint8_t>{};
    }();
    ASSERT_FALSE(bytes.empty());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // load below sees the complete file.
    std::ofstream(GameConstants_Quorvel::LocalGameDataPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    GameDataHandler::Instance->NoInternetLoadGameData();
    EXPECT_EQ(record().myGameCoins, 1234);
    EXPECT_EQ(record().totLvlsPlayed, 4);
    // The record in memory still said "rated" before this load, so false here means that loading
    // replaced the whole record and did not merge the file into the old one.
    EXPECT_FALSE(record().isRated);
    Ask(3);
    EXPECT_TRUE(Shown());
}

TEST_F(RatePrompt, ShareAndRateSharesToTheSocialNetworkOrRatesOnTheStore)
{
    // Sharing is refused with a toast while the game counts as offline, so the flag has to be set
    // first.
    hub().isInternetAvailable = true;
    config().Share.FacebookShare = "https://share.example/tiltrider";
    ASSERT_TRUE(input.Click("Btn_like_lc"));
    ASSERT_TRUE(popups.shareAndRate->activeSelf());
    ASSERT_TRUE(input.Click("Btn_ShareGame"));
    EXPECT_FALSE(popups.shareAndRate->activeSelf());
    ASSERT_EQ(library().shares().size(), 1u);
    EXPECT_EQ(library().shares()[0].package, "com.facebook.katana");
    EXPECT_EQ(library().shares()[0].link, "https://share.example/tiltrider");
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, ShareAndRateV::kShareLog));

    ASSERT_TRUE(input.Click("Btn_like_lc"));
    ASSERT_TRUE(input.Click("Btn_RateGame"));
    EXPECT_FALSE(popups.shareAndRate->activeSelf());
    EXPECT_EQ(LastOpenedUrl(), kStore);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, ShareAndRateV::kRateLog));
    // This button differs from the rate pop-up's own: it opens the same store page but leaves the
    // player's record alone, so the prompt can still come later.
    EXPECT_FALSE(record().isRated) << "opening the store is no rating";

    ASSERT_TRUE(input.Click("Btn_like_lc"));
    ASSERT_TRUE(input.Click("Btn_CloseShareRate"));
    EXPECT_FALSE(popups.shareAndRate->activeSelf());
    // Still the one share from the first visit; closing the pop-up shares nothing.
    EXPECT_EQ(library().shares().size(), 1u);
}

TEST_F(RatePrompt, NativeRateDialogReportsItsAnswersAsTheRatePromptDoes)
{
    // Goes through the hub to the native dialog, not through the pop-up on the canvas. "No" must
    // report what the pop-up's "later" reports.
    hub().ShowRatePopUp(7);
    ASSERT_EQ(bridge().nativeDialogType, NativeDialogType::RATEPOPUP);
    ASSERT_TRUE(input.Click("Native_AlertNo"));
    EXPECT_FALSE(record().isRated);
    EXPECT_TRUE(Sent(RatePopUp_Quorvel::kLaterEvent));
    // Checked before "Yes" is tapped, because the event list keeps everything sent since the
    // start.
    EXPECT_FALSE(Sent(RatePopUp_Quorvel::kRateEvent));

    hub().ShowRatePopUp(7);
    ASSERT_TRUE(input.Click("Native_AlertYes"));
    EXPECT_TRUE(record().isRated);
    EXPECT_EQ(LastOpenedUrl(), kStore);
    EXPECT_TRUE(Sent(RatePopUp_Quorvel::kRateEvent));
}

// Every SHARE button ends in the bridge's share: it shares (the library records it) or the
// player is told why not.
TEST_F(RatePrompt, SharingSharesOrSaysWhyNot)
{
    // Two results are kept apart: whether the library recorded a share, and whether its sheet
    // opened. With the app missing, the share is recorded but the player gets a toast and no
    // sheet.
    struct Case {
        const char* name;
        bool online;
        std::optional<std::string> link;
        bool installed;
        const char* toast;  // "" for none
        bool shared;
        bool sheet;
    };
    const Case cases[] = {
        {"offline", false, "https://share.example/t", true, "Internet Not Available", false, false},
        {"no link", true, std::nullopt, true, "Sharing Not Available", false, false},
        {"not a web link", true, "javascript:alert(1)", true, "Sharing Not Available", false, false},
        {"not installed", true, "https://share.example/t", false, "WhatsApp is not installed", true, false},
        {"installed", true, "https://share.example/t", true, "", true, true},
    };
    const std::filesystem::path installed = game.dataFolder() / "native" / "installed_packages.txt";
    // std::ofstream does not create folders, and without this the list of installed apps would
    // silently not be written.
    std::filesystem::create_directories(installed.parent_path());
    for (const Case& c : cases) {
        hub().isInternetAvailable = c.online;
        config().Share.WhatsAppShare = c.link;
        // Rewritten for each case; the temporary stream closes at the end of the line, before the
        // bridge is asked to share.
        std::ofstream(installed, std::ios::trunc) << (c.installed ? "com.whatsapp\n" : "");
        // Clears the toast of the case before, since the last case expects no text at all.
        bridge().ShowToast("");
        const std::size_t before = library().shares().size();
        bridge().NativeSharing(NativeShare::WHATSAPP);
        EXPECT_EQ(NativeText("Native_Toast/Text"), c.toast) << c.name;
        EXPECT_EQ(library().shares().size() > before, c.shared) << c.name;
        EXPECT_EQ(NativeWindowShown("Native_ShareSheet"), c.sheet) << c.name;
        if (c.sheet) {
            // The sheet is closed again so that it does not stay open over the game.
            EXPECT_TRUE(input.Click("Native_ShareCancel"));
        }
    }
}

// A race scene of the third career level, its finish page opened as the finish routine opens it.
TEST_F(RatePrompt, TheFinishPageOfAWonCareerLevelAsksAtTheConfiguredLevels)
{
    struct Case {
        int level;  // 0-based career level
        int place;
        bool rate;   // the rate pop-up opens
        bool share;  // the native share dialog opens
    };
    // Level 3 is on both lists, rating and sharing, to show which of the two goes first; level 5
    // is on the sharing list alone.
    config().SharePopUp.levelNumbers = std::vector<int>{3, 5};
    config().SharePopUp.message = "Tell a friend!";
    const Case cases[] = {
        {2, 1, true, false},   // level 3: rating first, the share dialog waits for another level
        {2, 4, false, false},  // not among the first three
        {4, 3, false, true},   // level 5: sharing only
        {5, 2, false, false},  // level 6: neither
    };
    for (const Case& c : cases) {
        DontDestoryV::currentLevel = c.level;
        game.Open(SceneCatalog::kFirstCareerScene + c.level);
        // The new scene brings its own manager and pop-up handler, so the test waits for both
        // before it uses them.
        ASSERT_TRUE(game.RunUntil([] { return MyGamemanagermy::_inst && RatePopHandler::Instance; }, 600));
        // A share dialog from the case before would otherwise be counted for this level.
        bridge().nativeDialogType = NativeDialogType::NONE;
        // The rank is set before the page opens, so that it is in place when the page decides
        // whether to ask.
        RankManager::playerFinalRank = c.place;
        MyGamemanagermy::_inst->LevelFinishPage_G->SetActive(true);
        // Stops half a second before the prompts are due and finds nothing; the 0.6 seconds that
        // follow end a tenth of a second after that moment.
        game.RunFor(LevelFinishPrompts::kAfterPageEntrySeconds - 0.5);
        EXPECT_FALSE(RatePopHandler::Instance->IsShown()) << "not before the page's buttons arrived";
        game.RunFor(0.6);
        EXPECT_EQ(RatePopHandler::Instance->IsShown(), c.rate) << "level " << c.level + 1 << " place " << c.place;
        EXPECT_EQ(bridge().nativeDialogType == NativeDialogType::SHAREPOPUP, c.share) << c.level + 1;
    }
    // The page's SHARE says why it cannot share offline.
    bridge().nativeDialogType = NativeDialogType::NONE;
    ASSERT_TRUE(input.Click("Btn_Share"));
    EXPECT_EQ(NativeText("Native_Toast/Text"), "Internet Not Available");

    // LIKE opens the share-and-rate pop-up; a rate prompt that falls due meanwhile waits for it.
    DontDestoryV::currentLevel = 2;
    game.Open(SceneCatalog::kFirstCareerScene + 2);
    ASSERT_TRUE(game.RunUntil([] { return MyGamemanagermy::_inst && RatePopHandler::Instance; }, 600));
    RankManager::playerFinalRank = 1;
    MyGamemanagermy::_inst->LevelFinishPage_G->SetActive(true);
    // LIKE is tapped half a second before the prompt is due. The full second that follows goes
    // half a second past that moment, so the prompt is held back by the open pop-up and not by the
    // clock.
    game.RunFor(LevelFinishPrompts::kAfterPageEntrySeconds - 0.5);
    ASSERT_TRUE(input.Click("Btn_like_lc"));
    game.RunFor(1.0);
    EXPECT_FALSE(RatePopHandler::Instance->IsShown());
    ASSERT_TRUE(input.Click("Btn_CloseShareRate"));
    // Two frames are enough here because the waiting time has already run out; closing the other
    // pop-up was all that was still needed.
    game.RunFrames(2);
    EXPECT_TRUE(RatePopHandler::Instance->IsShown());
}
