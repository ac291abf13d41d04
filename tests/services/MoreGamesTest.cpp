// The more-games slider and the house exit page in the menu, against the local service server:
// the icon and the pages offer the downloaded games that are not installed, drags and arrows
// turn the pages at their snap speeds, the back key closes the slider and the exit page, and a
// broken exit picture never replaces the good one.

#include "tests/services/ServicesFixture.h"
#include "tests/support/FileBytes.h"

#include "data/GameDataHandler.h"
#include "game/ServiceCalls.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/hub/CommonData.h"
#include "services/hub/StackManager.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/promo/ExitGamePage.h"
#include "services/promo/MenuAdHandler_Quorvel.h"
#include "services/promo/SliderMenuAdHandler.h"
#include "services/promo/SliderView_Item_quorvel.h"
#include "services/promo/SliderView_Quorvel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// Each test runs a whole game on two temporary folders: `media`, which the local server serves,
// and `data`, the game's own, which is kept across restarts within a test. The fixture fills
// `media`, boots the game to the menu and waits for the first downloads; a test that needs another
// starting state changes a folder or a flag and calls Start() again. Clicks, keys and pointer
// moves go in through the input driver, with frames run between them so the game can react.
// FileName cuts a texture's name to its last path part, so pictures compare without the temporary
// folder in front.
std::string FileName(const TextureRef& texture)
{
    return texture.name.empty() ? std::string() : std::filesystem::path(texture.name).filename().string();
}

} // namespace

// The game booted online against a local service server that lists the makers' games
// "com.maker.one" and "com.maker.two", standing in the menu once their download pass is complete.
class MoreGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These two are static and outlive a game object, so values left by an earlier test in the
        // same process would carry over into this one.
        MenuAdHandler_Quorvel::isAdLoaded = false;
        DownloadMiniGamesTask::count = 0;
        std::filesystem::create_directories(media);
        std::filesystem::create_directories(data / "native");
        std::filesystem::copy(TILTRIDER_PROMO_DIR, media, std::filesystem::copy_options::recursive);
        // Each game's picture and icon differ, so a page or icon shows which file it took.
        for (const auto& [name, from] : {std::pair{"one", "stunts"}, std::pair{"two", "hillclimb"}}) {
            // "one" gets stunts_L.jpg as one_L.jpg, and its icon the same way. The sources lie in
            // `media`, so the promo folder has to be copied first.
            std::filesystem::copy_file(media / (std::string(from) + "_L.jpg"), media / (std::string(name) + "_L.jpg"));
            std::filesystem::copy_file(media / (std::string(from) + "_I.png"), media / (std::string(name) + "_I.png"));
        }
        // Start() reads the server's origin, so the server has to be up before it, and the folder
        // is filled before either.
        server = std::make_unique<DevServerProcess>("none", std::filesystem::path{},
                                                    std::vector<std::string>{"--media", media.string()});
        ASSERT_FALSE(server->origin().empty());
        Start();
        // The record reaching kVersion marks the end of the download pass. The icon has its own
        // wait because it need not be on screen in that same frame.
        ASSERT_TRUE(game->RunUntil([] { return Record().miniMoregamesVersion == kVersion; }, 600));
        ASSERT_TRUE(game->RunUntil([] { return IconShown(); }, 120));
    }
    void TearDown() override
    {
        // Each object goes before the one it works with: the input driver was built on the game,
        // and the game talks to the server. The folders go once all three are gone.
        input.reset();
        game.reset();
        server.reset();
        std::filesystem::remove_all(media);
        std::filesystem::remove_all(data);
    }

    // Starts (or restarts) the game on the same data folder and runs it to the menu.
    void Start()
    {
        // On the first call, from SetUp, there is no game yet and nothing to save.
        if (game) {
            // To the background first, which saves the record, as a player leaving the game does.
            Application::SetPaused(true);
            game->RunFrames(2);
            Application::SetPaused(false);
        }
        input.reset();
        // The old game is destroyed explicitly, because assigning a new one further down would
        // construct it while the old one still held the same data folder.
        game.reset();
        // Only the service address changes when offline; the promo folder below keeps the running
        // server's origin in both cases.
        SceneCatalog::Options options = ServicesFixture::OptionsAt(online ? server->origin() : DevServerProcess::DownOrigin());
        const std::string promo = "https://" + server->origin().substr(7) + "/assets/promo/";
        options.services.commonData.MenuAd->excludeMenuAds = std::vector<std::string>{"com.tiltrider.test"};
        // A package's place in this list is the number in its file names: "com.maker.one" at 0
        // gives AD0.jpg and AD0_I.png, "com.maker.two" at 1 gives AD1.jpg and AD1_I.png.
        options.services.commonData.MiniMoreGames = MiniMoreGames{
            .isEnabled = enabled, .folderLocation = promo, .miniGamesPkg = std::vector<std::string>{"com.maker.one", "com.maker.two"},
            .version = kVersion};
        game = std::make_unique<GameHarness>(data, options);
        input = std::make_unique<InputDriver>(*game);
        // Marks the daily bonus as claimed just now, before the boot scene opens, so that none is
        // due when the menu comes up.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
        game->Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game->RunUntilScene("MenuScene", 1200));
        game->RunFrames(5);
    }
    // One package name a line. The tests follow it with Start(), so that the offer is built with
    // the new list in place.
    void Install(const std::string& packages) { WriteAll(data / "native" / "installed_packages.txt", packages); }

    // This and the next two dereference their singletons unchecked, so they may be called only
    // while a scene that has them is up.
    static GameData& Record() { return *GameDataHandler::Instance->GameData; }
    static SliderMenuAdHandler& slider() { return *SliderMenuAdHandler::Instance; }
    static SliderView_Quorvel& carousel() { return *SliderView_Quorvel::Instance; }
    static bool IconShown()
    {
        // Polled while scenes are still loading, so the handler may not exist yet; a race has a
        // handler but no icon object.
        return SliderMenuAdHandler::Instance && slider().SliderMenuAdIcon && slider().SliderMenuAdIcon->activeSelf();
    }
    static bool SliderShown() { return slider().SliderMenuAd->activeSelf(); }
    static const CallMethod* StackTop() { return QuorvelLibHandler_Quorvel::Instance->StackManager->Top(); }
    static std::string LastOpenedUrl()
    {
        return Application::openedURLs().empty() ? std::string() : Application::openedURLs().back();
    }
    // Opens the slider from the icon, on page `page`, with the row resting there.
    void OpenOnPage(int page)
    {
        ASSERT_TRUE(input->Click("MoreGamesIcon"));
        game->RunFrames(1);
        ASSERT_TRUE(SliderShown());
        // The slider opens on the icon's game, which can be either one, so the page is set by
        // hand. At 50 units a frame a page of 1280 takes 26 frames, and 60 leave room to spare.
        carousel().ShowingItem = page;
        game->RunFrames(60);
        ASSERT_FLOAT_EQ(carousel().Content->anchoredPosition().x, -1280.0f * static_cast<float>(page));
    }
    // The finger goes down at `from`, moves by each of `moves` (screen pixels, one a frame) and is
    // lifted where it stands.
    void Drag(Vector2 from, const std::vector<float>& moves)
    {
        InputState& state = input->state();
        state.mousePosition = from;
        state.SetMouseButton(0, true);
        // The press gets a frame of its own, so it is seen at `from` before any movement. With
        // empty `moves` the whole gesture is a tap.
        game->RunFrames(1);
        for (float dx : moves) {
            state.mousePosition.x += dx;
            game->RunFrames(1);
        }
        // The release adds no movement, so the last entry of `moves` is the last motion before the
        // finger lifts.
        state.SetMouseButton(0, false);
        game->RunFrames(1);
    }

    // Both the version the configuration announces and the one the record must hold once the pass
    // is complete.
    static constexpr int kVersion = 3;
    // Start() reads these two flags, so a change takes effect only with the next Start().
    bool online = true;
    bool enabled = true;
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, which is why TearDown empties the folders.
    std::filesystem::path media = std::filesystem::temp_directory_path() / ("more-games-media-" + std::to_string(::getpid()));
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("more-games-data-" + std::to_string(::getpid()));
    std::unique_ptr<DevServerProcess> server;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<InputDriver> input;
};

// Every row restarts the game on the same downloads and changes only the list of installed
// packages, so differences in the offer come from that list alone.
TEST_F(MoreGames, TheIconAndThePagesOfferTheDownloadedGamesThatAreNotInstalled)
{
    struct Case {
        const char* installed;
        std::vector<std::string> offered;
        std::vector<std::string> pictures;  // of the pages, in order
        const char* icon;                   // the one possible icon, or "" when either may show
    };
    // With "com.maker.one" installed the remaining page still shows AD1.jpg: file numbers follow
    // the configured list and do not close up. The row with "\r\n" checks that a carriage return
    // is not taken as part of the name.
    const Case cases[] = {
        {"", {"com.maker.one", "com.maker.two"}, {"AD0.jpg", "AD1.jpg"}, ""},
        {"com.maker.one\n", {"com.maker.two"}, {"AD1.jpg"}, "AD1_I.png"},
        {"com.maker.two\r\n", {"com.maker.one"}, {"AD0.jpg"}, "AD0_I.png"},
        {"com.maker.one\ncom.maker.two\n", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("installed: ") + c.installed);
        Install(c.installed);
        Start();
        EXPECT_EQ(slider().pkgs, c.offered);
        // A null icon means that nothing is offered, while "" means that both games are, and
        // either icon may show.
        if (!c.icon) {
            // Everything installed: no icon, and MORE GAMES falls back to the store's list.
            EXPECT_FALSE(IconShown());
            EXPECT_FALSE(input->Click("MoreGamesIcon"));
            ServerDataHandler::Instance->BaseData.MoreGames = "com.tiltrider.offroad";
            MenuManagermy::inst->ButtonName("moregames");
            EXPECT_FALSE(SliderShown());
            EXPECT_EQ(LastOpenedUrl(), "market://details?id=com.tiltrider.offroad");
            continue;
        }
        ASSERT_TRUE(IconShown());
        const std::string icon = FileName(slider().iconImage->texture);
        if (*c.icon)
            EXPECT_EQ(icon, c.icon);
        else
            EXPECT_TRUE(icon == "AD0_I.png" || icon == "AD1_I.png") << icon;
        // MORE GAMES opens the slider, on the icon's game.
        MenuManagermy::inst->ButtonName("moregames");  // the home page's MORE GAMES
        game->RunFrames(2);
        ASSERT_TRUE(SliderShown());
        // With two games on offer the icon is not known beforehand, so the page is compared with
        // the handler's own index.
        EXPECT_EQ(carousel().ShowingItem, slider().iconIndex);
        // The sizes are asserted, not just expected, because the loop below indexes `items` up to
        // the number of pictures.
        ASSERT_EQ(carousel().items.size(), c.pictures.size());
        ASSERT_EQ(slider().Dots.size(), c.pictures.size());
        for (std::size_t i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(FileName(carousel().items[i]->GetComponent<SliderView_Item_quorvel>()->picture->texture), c.pictures[i]);
        ASSERT_TRUE(input->Click("Btn_DownloadNow"));
        // Packages and pages share one index. With "com.maker.one" installed, `pkgs` holds just
        // "com.maker.two", so page 0 must open that game's store page.
        EXPECT_EQ(LastOpenedUrl(), "market://details?id=" + slider().pkgs[static_cast<std::size_t>(carousel().ShowingItem)]);
    }
}

TEST_F(MoreGames, TheLastCompletedPassIsOfferedOfflineAndWithTheFeatureSwitchedOff)
{
    // SetUp has already completed a pass, and its record and files stay in `data`. Each round
    // takes away one thing a new pass would need: first the feature, then the network.
    for (const auto& [isOnline, isEnabled] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(std::string(isOnline ? "online" : "offline") + (isEnabled ? ", on" : ", switched off"));
        online = isOnline;
        enabled = isEnabled;
        Start();
        // Shows that the round really ran in the state it names; otherwise the offline round could
        // pass while online.
        EXPECT_EQ(PluginManager::Instance->isInternetAvailable, isOnline);
        EXPECT_TRUE(IconShown());
        EXPECT_EQ(slider().pkgs, (std::vector<std::string>{"com.maker.one", "com.maker.two"}));
    }
}

TEST_F(MoreGames, ARecordNamingGamesWhosePicturesAreNotOnTheDeviceDownloadsThem)
{
    // As on a second device that took this record from the cloud: it names the games and their
    // version, and the device holds none of their files.
    const std::vector<std::string> files = {"AD0.jpg", "AD0_I.png", "AD1.jpg", "AD1_I.png"};
    // Only the files go. The record still holds kVersion, the version the configuration announces,
    // so a game that compared versions alone would download nothing.
    for (const std::string& file : files)
        std::filesystem::remove(data / file);
    // A new run of the game: its process has counted no icons yet.
    DownloadMiniGamesTask::count = 0;
    Start();
    // Waiting for the version, as SetUp does, would succeed at once here, so the wait is for the
    // four files themselves.
    ASSERT_TRUE(game->RunUntil([&] {
        return std::all_of(files.begin(), files.end(), [&](const std::string& f) { return std::filesystem::exists(data / f); });
    }, 600));
    ASSERT_TRUE(game->RunUntil([] { return IconShown(); }, 120));
    EXPECT_EQ(Record().miniMoregamesVersion, kVersion);
    ASSERT_TRUE(input->Click("MoreGamesIcon"));
    game->RunFrames(2);
    ASSERT_EQ(carousel().items.size(), 2u);
}

TEST_F(MoreGames, DragsAndArrowsTurnThePagesAndTheRowGlidesAtTheSnapSpeed)
{
    ASSERT_EQ(Screen::width(), 1280);  // a quarter of the screen is 320 pixels
    struct Case {
        const char* drag;
        std::vector<float> moves;
        int page;     // shown after the release, from page 0 of two
        float speed;  // of the glide, canvas units a frame
    };
    const std::vector<float> slowLeft(80, -5.0f);   // 400 pixels
    const std::vector<float> shortLeft(50, -5.0f);  // 250 pixels
    // Ends the drag with a frame without movement, so the distance covered decides the page and
    // not the last move.
    auto thenRest = [](std::vector<float> moves) {
        moves.push_back(0.0f);
        return moves;
    };
    // A drag turns the page when it covers more than 320 pixels, so 400 do and 250 do not, or when
    // its last move is quick enough: three moves of 10 cover only 30 and still turn it. The glide
    // takes the size of the last move, held between 50 and 100: 10 gives 50, 60 gives 60 and 240
    // gives 100. With two pages, a turn to the right from page 0 wraps to page 1.
    const Case cases[] = {
        {"slow drag left past a quarter, finger at rest", thenRest(slowLeft), 1, 50.0f},
        {"slow drag right past a quarter, finger at rest", thenRest(std::vector<float>(80, 5.0f)), 1, 50.0f},
        {"slow drag left short of a quarter, at rest", thenRest(shortLeft), 0, 50.0f},
        {"a last move of 10 to the left", {-10.0f, -10.0f, -10.0f}, 1, 50.0f},
        {"a last move of 60 to the left", {-20.0f, -60.0f}, 1, 60.0f},
        {"a flick of 240 to the right wraps round", {-5.0f, 240.0f}, 1, 100.0f},
        {"a tap", {}, 0, 50.0f},
    };
    OpenOnPage(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        // Every row starts at rest on page 0. Even at the slowest speed of 50, 40 frames cover
        // 2000 units, more than the one page of 1280.
        carousel().ShowingItem = 0;
        game->RunFrames(40);
        ASSERT_FLOAT_EQ(carousel().Content->anchoredPosition().x, 0.0f);
        Drag({800.0f, 360.0f}, c.moves);
        EXPECT_EQ(carousel().ShowingItem, c.page);
        EXPECT_FALSE(carousel().isDragging);
        // Taken after the release frame, so the next frame holds one step of the glide and nothing
        // of the drag.
        const float before = carousel().Content->anchoredPosition().x;
        game->RunFrames(1);
        const float target = -1280.0f * static_cast<float>(c.page);
        const float moved = std::abs(carousel().Content->anchoredPosition().x - before);
        // A full step is expected only when more than one step is left, since the last one is cut
        // short to land on the page. After a tap the row is already on its target and there is no
        // step to measure.
        if (std::abs(target - before) > c.speed) {
            EXPECT_FLOAT_EQ(moved, c.speed);
        }
        game->RunFrames(60);
        EXPECT_FLOAT_EQ(carousel().Content->anchoredPosition().x, target) << "lands exactly on its page";
        EXPECT_EQ(slider().Dots[static_cast<std::size_t>(c.page)]->color, carousel().checkedTint);
        // With two pages, 1 - page is the other one.
        EXPECT_EQ(slider().Dots[static_cast<std::size_t>(1 - c.page)]->color, carousel().uncheckedTint);
    }

    EXPECT_EQ(LastOpenedUrl(), "") << "a drag across a page turns it and opens no store page";

    // The arrows wrap round both ways.
    carousel().ShowingItem = 1;
    ASSERT_TRUE(input->Click("Arrow_Right"));
    EXPECT_EQ(carousel().ShowingItem, 0);
    ASSERT_TRUE(input->Click("Arrow_Left"));
    EXPECT_EQ(carousel().ShowingItem, 1);
    // A name that is neither arrow must leave the page as it was.
    carousel().Arrow("Up");
    EXPECT_EQ(carousel().ShowingItem, 1);
}

TEST_F(MoreGames, TheBackKeyClosesTheSliderAndANewIconIsLoaded)
{
    OpenOnPage(1);
    ASSERT_TRUE(StackTop());
    EXPECT_EQ(StackTop()->pageName, SliderMenuAdHandler::kStackEntry);
    // The old texture would satisfy the file name check below even if nothing had been loaded, so
    // it is cleared first.
    slider().iconImage->texture = {};

    input->Hold(KeyCode::Escape);
    game->RunFrames(1);
    input->Release(KeyCode::Escape);
    game->RunFrames(2);

    EXPECT_FALSE(SliderShown());
    // The stack may be empty or hold some other page; only the slider's entry has to be gone.
    EXPECT_TRUE(!StackTop() || StackTop()->pageName != SliderMenuAdHandler::kStackEntry);
    EXPECT_TRUE(IconShown());
    const std::string icon = FileName(slider().iconImage->texture);
    EXPECT_TRUE(icon == "AD0_I.png" || icon == "AD1_I.png") << "a new icon, loaded again: " << icon;
    EXPECT_TRUE(QuorvelLibHandler_Quorvel::Instance->nativeDialogType != NativeDialogType::EXITPAGE)
        << "the back key went to the slider only";

    // A scene that goes while the slider is open leaves no way back to it on the stack.
    ASSERT_TRUE(input->Click("MoreGamesIcon"));
    ASSERT_EQ(StackTop()->pageName, SliderMenuAdHandler::kStackEntry);
    SceneManager::LoadScene(SceneCatalog::kQuickRaceScene);
    ASSERT_TRUE(game->RunUntil([] { return SceneManager::GetActiveScene().buildIndex == SceneCatalog::kQuickRaceScene; }, 120));
    const std::vector<CallMethod>& pages = QuorvelLibHandler_Quorvel::Instance->StackManager->pages;
    // The whole stack is searched, since an entry buried under another page would later send the
    // back key to a slider that no longer exists.
    EXPECT_TRUE(std::none_of(pages.begin(), pages.end(),
                             [](const CallMethod& entry) { return entry.pageName == SliderMenuAdHandler::kStackEntry; }));
}

TEST_F(MoreGames, TheExitPageShowsItsPictureWhenTheConfigurationAsksForIt)
{
    ExitGamePage* exitPage = ExitGamePage::Current();
    ASSERT_TRUE(exitPage && exitPage->exitTexture);
    // The page object exists while it is hidden, so the test keeps one pointer and watches its
    // active flag.
    GameObject* page = exitPage->gameObject();
    // exitPageAdType 0: QUIT asks with the menu's own question.
    ASSERT_TRUE(input->Click("Btn_Exit"));
    EXPECT_FALSE(page->activeSelf());
    // Closes the question, so that the back key below starts with nothing open.
    ASSERT_TRUE(input->Click("noToExit"));

    // From here on both the back key and the QUIT button lead to the exit page.
    ServerDataHandler::Instance->BaseData.exitPageAdType = 2;
    const auto pressBack = [&] {
        input->Hold(KeyCode::Escape);
        game->RunFrames(1);
        input->Release(KeyCode::Escape);
        game->RunFrames(2);
    };
    pressBack();
    ASSERT_TRUE(page->activeSelf()) << "the back key with nothing open shows the exit page";
    EXPECT_EQ(FileName(exitPage->exitTexture->texture), "exit_game.png");
    // Compared byte for byte: the picture on the device must be the served file unchanged.
    EXPECT_EQ(ReadAll(data / "exit_game.png"), ReadAll(media / "exit_game.png"));
    pressBack();
    EXPECT_FALSE(page->activeSelf()) << "and the back key cancels it";
    // Showing the page and cancelling it must balance on the stack; an entry left behind would
    // swallow the next press.
    EXPECT_FALSE(StackTop());

    ASSERT_TRUE(input->Click("Btn_Exit"));
    ASSERT_TRUE(page->activeSelf());
    ASSERT_TRUE(input->Click("Btn_ExitStore"));
    EXPECT_EQ(LastOpenedUrl(), "market://details?id=" + *ServerDataHandler::Instance->BaseData.ExitGame->gamePackage);
    // The store button leaves the exit page open, so it still has to be cancelled.
    ASSERT_TRUE(input->Click("Btn_ExitCancel"));
    EXPECT_FALSE(page->activeSelf());
    ASSERT_TRUE(input->Click("Btn_Exit"));
    ASSERT_TRUE(input->Click("Btn_ExitQuit"));
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(MoreGames, ABrokenExitPictureLeavesTheLastGoodOneShown)
{
    // SetUp's game has already fetched this picture. The check for emptiness matters because two
    // missing files could otherwise pass as equal below.
    const std::string good = ReadAll(data / "exit_game.png");
    ASSERT_FALSE(good.empty());
    for (const char* fault : {"truncated", "not a picture", "missing"}) {
        SCOPED_TRACE(fault);
        // Half a PNG keeps its signature, so looking at the first bytes alone would let it
        // through; the HTML text fails even that, and the last round has no file at all.
        if (std::string(fault) == "truncated")
            WriteAll(media / "exit_game.png", good.substr(0, good.size() / 2));
        else if (std::string(fault) == "not a picture")
            WriteAll(media / "exit_game.png", "<html>moved</html>");
        else
            std::filesystem::remove(media / "exit_game.png");
        Start();
        // A refused picture changes nothing that could be waited for, so the game gets a fixed
        // number of frames to fetch and reject it.
        game->RunFrames(30);
        EXPECT_EQ(ReadAll(data / "exit_game.png"), good);
        EXPECT_EQ(std::filesystem::path(PluginManager::Instance->gameExitTexture).filename(), "exit_game.png");
    }
}

TEST_F(MoreGames, ARacesMoreGamesOpensTheSliderAndTheBackKeyClosesItWithoutPausing)
{
    SceneManager::LoadScene(SceneCatalog::kQuickRaceScene);
    ASSERT_TRUE(game->RunUntil([] { return SceneManager::GetActiveScene().buildIndex == SceneCatalog::kQuickRaceScene; }, 120));
    game->RunFrames(5);
    ASSERT_TRUE(SliderMenuAdHandler::Instance);
    EXPECT_EQ(slider().SliderMenuAdIcon, nullptr) << "no icon in a race";
    // A race has no icon to click, so the slider is opened through the service call.
    ServiceCalls::MoreGames();
    game->RunFrames(2);
    ASSERT_TRUE(SliderShown());
    EXPECT_EQ(carousel().items.size(), 2u);

    input->Hold(KeyCode::Escape);
    game->RunFrames(1);
    input->Release(KeyCode::Escape);
    game->RunFrames(2);
    EXPECT_FALSE(SliderShown());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the key closed the slider and did not pause the race";

    // With the slider closed the key pauses again.
    input->Hold(KeyCode::Escape);
    game->RunFrames(1);
    input->Release(KeyCode::Escape);
    game->RunFrames(2);
    // Without this second press, the check above would also pass if the key did nothing at all in
    // a race.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}
