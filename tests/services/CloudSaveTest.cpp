// The cloud copy of the player's record, against the local service server: the start-up's
// reconcile rule with its log lines, the failures the start-up goes on past, two devices sharing
// one account, and the slot's text kept to 7-bit ASCII.

#include "tests/services/AnalyticsFixture.h"

#include "data/CloudSave.h"
#include "data/GameConstants_Quorvel.h"
#include "data/GameData.h"
#include "data/GameDataFile.h"
#include "data/GameDataHandler.h"
#include "platform/core/PreferenceStore.h"
#include "platform/net/HttpClient.h"
#include "services/hub/CommonData.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/social/GooglePlayGamesHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The table's log lines, in the order written.
std::vector<std::string> CloudLines()
{
    std::vector<std::string> lines;
    for (const LogEntry& entry : LogCapture::Entries())
        if (entry.level == LogLevel::Error &&
            (entry.message.starts_with("Local Data::::") || entry.message.starts_with("Cloud Data::::")))
            lines.push_back(entry.message);
    return lines;
}

std::string FormEncode(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

// The account of the build settings, as the server sees it: its slot read and written over HTTP.
class Account {
public:
    explicit Account(std::string origin) : m_origin(std::move(origin)) {}

    std::string Slot() const
    {
        const auto [token, version] = Open();
        return HttpClient::Get(m_origin + "/games/saves/GameName?version=" + version, {"Authorization: Bearer " + token}, 5.0)
            .body;
    }
    void Put(const std::string& text) const
    {
        const auto [token, version] = Open();
        const HttpClient::Response put =
            HttpClient::Post(m_origin + "/games/saves/GameName/commit", "base=" + version + "&savedMs=1&data=" + FormEncode(text),
                             "application/x-www-form-urlencoded", {"Authorization: Bearer " + token}, 5.0);
        ASSERT_TRUE(put.ok()) << put.error;
    }

private:
    static std::string Member(const std::string& body, const std::string& key, char end)
    {
        const std::size_t at = body.find("\"" + key + "\":");
        if (at == std::string::npos)
            return {};
        std::size_t from = at + key.size() + 3;
        if (body[from] == '"')
            ++from;
        return body.substr(from, body.find(end, from) - from);
    }
    std::pair<std::string, std::string> Open() const
    {
        const std::string signIn = HttpClient::Post(m_origin + "/games/signin", "player=player_1&name=Rider",
                                                    "application/x-www-form-urlencoded", {}, 5.0)
                                       .body;
        const std::string token = Member(signIn, "token", '"');
        const std::string opened =
            HttpClient::Post(m_origin + "/games/saves/GameName/open", "", "application/x-www-form-urlencoded",
                             {"Authorization: Bearer " + token}, 5.0)
                .body;
        return {token, Member(opened, "version", ',')};
    }
    std::string m_origin;
};

GameData Progress(int coins)
{
    GameData record;
    record.FillAbsent();
    record.myGameCoins = coins;
    record.bikes = std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    record.totLvlsPlayed = 3;
    record.winstarsInLvl = std::vector<std::int32_t>(15, 0);
    (*record.winstarsInLvl)[0] = 3;
    return record;
}

// The record normalised as a load leaves it.
std::string Normalised(GameData record)
{
    record.FillAbsent();
    return GameData::ToJson(record);
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// One device: a data folder of its own, booted through the boot scene against the server.
struct Device {
    // folder: the device's data folder, kept after the device goes; empty: a new one of its own.
    explicit Device(const std::string& origin, const std::function<void(SceneCatalog::Options&)>& adjust = {},
                    const std::filesystem::path& folder = {})
    {
        SceneCatalog::Options options = ServicesFixture::OptionsAt(origin);
        if (adjust)
            adjust(options);
        game = std::make_unique<GameHarness>(folder, options);
    }
    void Store(const GameData& record) { ASSERT_TRUE(GameDataFile::Write(game->dataFolder() / "GameData.dat", record)); }
    // Boots to the menu and lets the upload, if any, reach the server.
    void Start()
    {
        LogCapture::Clear();
        game->Open(SceneCatalog::kBootScene);
        // Paced in real time, as the server answers.
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [&] { return game->scenes().activeScene().name == "MenuScene"; }));
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(
            *game, [] { return GooglePlayGamesHandler::Instance->sdk()->pendingCount() == 0; }));
    }
    static GameData& record() { return *GameDataHandler::Instance->GameData; }
    std::string File() const
    {
        return GameDataHandler::Instance->getLocalGameData(GameConstants_Quorvel::LocalGameDataPath());
    }

    std::unique_ptr<GameHarness> game;
};

} // namespace

TEST(CloudSave, TheStartUpReconcilesBySidesThatAreEmptyAndLogsEachStep)
{
    const std::string local = Normalised(Progress(120));
    const std::string cloud = Normalised(Progress(900));
    const std::string fresh = [] {
        GameData record;
        record.FillAbsent();
        record.bikes = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        record.totLvlsPlayed = 1;
        record.winstarsInLvl = std::vector<std::int32_t>(15, 0);
        return GameData::ToJson(record);
    }();
    const std::string damaged = "{\"myGameCoins\":";
    struct Case {
        const char* rule;
        std::string slotHolds;  // "" for an empty slot
        bool localHolds;
        std::vector<std::string> lines;
        std::string record;  // the record the game goes on with, and the local file
        std::string slot;    // the slot afterwards
        int uploads;         // by the game
        // The account the local record was last synced with: "" none (a record started on the
        // device), nothing at all for a save from before the game remembered accounts.
        std::optional<std::string> localAccount = "player_1";
        bool localDamaged = false;  // the device's save file does not read, and has no good copy
    };
    const Case cases[] = {
        {"both empty: one new record on both sides", "", false,
         {"Local Data::::New Data", "Cloud Data::::New Data"}, fresh, fresh, 1},
        {"a new device takes the cloud's record and uploads nothing", cloud, false, {"Cloud Data::::" + cloud}, cloud, cloud, 0},
        {"an empty slot gets the local record", "", true, {"Local Data::::" + local}, local, local, 1},
        {"an empty slot gets a local record it has never seen", "", true, {"Local Data::::" + local}, local, local, 1, ""},
        {"both hold records: the local one wins, more progress in the cloud or not", cloud, true,
         {"Local Data::::" + local, "Cloud Data::::" + cloud}, local, local, 1},
        {"a save from before accounts were remembered wins as it always did", cloud, true,
         {"Local Data::::" + local, "Cloud Data::::" + cloud}, local, local, 1, std::nullopt},
        {"a local record never synced with the account takes the account's record", cloud, true,
         {"Cloud Data::::" + cloud}, cloud, cloud, 0, ""},
        {"a local record synced with another account takes this account's record", cloud, true,
         {"Cloud Data::::" + cloud}, cloud, cloud, 0, "player_2"},
        {"a save file that does not read holds no progress: the cloud's record comes back", cloud, false,
         {"Cloud Data::::" + cloud}, cloud, cloud, 0, "player_1", true},
        {"a damaged slot is replaced by the device's readable record", damaged, true,
         {"Local Data::::" + local}, local, local, 1},
        {"a damaged slot is replaced by a record it has never seen", damaged, true,
         {"Local Data::::" + local}, local, local, 1, ""},
    };
    for (const Case& c : cases) {
        DevServerProcess server;
        ASSERT_FALSE(server.origin().empty());
        Account account(server.origin());
        if (!c.slotHolds.empty())
            account.Put(c.slotHolds);
        Device device(server.origin());
        if (c.localHolds)
            device.Store(Progress(120));
        if (c.localAccount)
            Preferences::SetString(CloudSave::kSyncedAccountKey, *c.localAccount);
        if (c.localDamaged)
            std::ofstream(device.game->dataFolder() / "GameData.dat", std::ios::binary) << "\x01\x02 not a save";
        device.Start();
        EXPECT_EQ(CloudLines(), c.lines) << c.rule;
        EXPECT_EQ(GameData::ToJson(Device::record()), c.record) << c.rule;
        EXPECT_EQ(device.File(), c.record) << c.rule;
        EXPECT_EQ(account.Slot(), c.slot) << c.rule;
        EXPECT_TRUE(GooglePlayGamesHandler::Instance->isInitialized) << c.rule;
        EXPECT_EQ(Count(server.RequestLog(), "/GameName/commit 200"), (c.slotHolds.empty() ? 0 : 1) + c.uploads) << c.rule;
        EXPECT_EQ(Preferences::GetString(CloudSave::kSyncedAccountKey), "player_1") << c.rule;
    }
}

TEST(CloudSave, ARecordThatGivesWayToTheAccountsIsKeptBesideTheSaveAndTheLogSaysSo)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    Account account(server.origin());
    account.Put(Normalised(Progress(900)));
    Device device(server.origin());
    device.Store(Progress(120));
    Preferences::SetString(CloudSave::kSyncedAccountKey, "");
    device.Start();
    const std::string kept = GameConstants_Quorvel::LocalGameDataPath() + std::string(CloudSave::kUnsyncedSuffix);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Cloud save: this device's record was never synced with this "
                                                      "account, so it takes the account's record (its own is kept in " +
                                                          kept + ")"));
    EXPECT_EQ(Device::record().myGameCoins, 900);
    EXPECT_EQ(GameDataHandler::Instance->getLocalGameData(kept), Normalised(Progress(120)));
}

TEST(CloudSave, ADeviceOpenedOfflineFirstTakesTheAccountsProgressAndTheNextDeviceStillHasIt)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tiltrider-offline-" + std::to_string(std::random_device{}()));
    const std::filesystem::path phone = root / "phone";
    const std::filesystem::path tablet = root / "tablet";
    const std::filesystem::path laptop = root / "laptop";
    for (const auto& folder : {phone, tablet, laptop})
        std::filesystem::create_directories(folder);
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    auto run = [&](const std::string& origin, const std::filesystem::path& folder, const std::function<void(GameData&)>& play) {
        Device device(origin, {}, folder);
        device.Start();
        if (play) {
            play(Device::record());
            device.game->RunFrames(2);
        }
    };
    // The phone plays online: 250 coins reach the account at its next start-up.
    run(server.origin(), phone, [](GameData& record) { record.AddCoins(250); });
    run(server.origin(), phone, {});
    // The tablet is opened for the first time without a network, then with one.
    run(DevServerProcess::DownOrigin(), tablet, [](GameData& record) { EXPECT_EQ(record.myGameCoins, 0); });
    run(server.origin(), tablet, [](GameData& record) {
        EXPECT_EQ(record.myGameCoins, 250);
        EXPECT_EQ(CloudLines().size(), 1u);
        record.AddCoins(5);
    });
    // From now on the tablet's record is the account's own: its next start-up uploads it.
    run(server.origin(), tablet, [](GameData& record) {
        EXPECT_EQ(record.myGameCoins, 255);
        EXPECT_EQ(CloudLines().front().substr(0, 14), "Local Data::::");
    });
    // A third device starts with the account's progress, not with a blank record.
    run(server.origin(), laptop, [](GameData& record) { EXPECT_EQ(record.myGameCoins, 255); });
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

TEST(CloudSave, WhenTheSlotCannotBeReachedTheStartUpGoesOnWithTheLocalRecord)
{
    constexpr const char* kGaveUp = "Games services: the cloud save did not answer in time; going on with the local record";
    struct Case {
        const char* what;
        std::vector<std::string> server;
        double timeoutSeconds;
        double waitSeconds;
    };
    const Case cases[] = {
        {"the slot refuses to open", {"--saves", "refuse"}, 5.0, 8.0},
        {"the slot does not answer in time", {"--saves", "slow"}, 0.3, 8.0},
        {"the sign-in is refused", {"--signin", "refuse"}, 5.0, 8.0},
        {"the sign-in does not answer in time", {"--signin", "slow"}, 0.3, 8.0},
        {"the start-up stops waiting first", {"--saves", "slow"}, 1.5, 0.2},
    };
    for (const Case& c : cases) {
        DevServerProcess server("none", {}, c.server);
        ASSERT_FALSE(server.origin().empty());
        Device device(server.origin(), [&](SceneCatalog::Options& options) {
            options.services.games.timeoutSeconds = c.timeoutSeconds;
            options.services.games.cloudWaitSeconds = c.waitSeconds;
        });
        device.Store(Progress(120));
        LogCapture::Clear();
        device.game->Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*device.game, [&] {
            return device.game->scenes().activeScene().name == "MenuScene";
        })) << c.what;
        EXPECT_TRUE(GooglePlayGamesHandler::Instance->isInitialized) << c.what;
        EXPECT_EQ(CloudLines(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(Device::record().myGameCoins, 120) << c.what;
        EXPECT_EQ(device.File(), Normalised(Progress(120))) << c.what;
        EXPECT_EQ(LogCapture::Contains(LogLevel::Warning, kGaveUp), c.waitSeconds < c.timeoutSeconds) << c.what;
        // An answer after the wait ran out changes nothing.
        AnalyticsFixture::RunUntilAnswered(*device.game, [] { return GooglePlayGamesHandler::Instance->sdk()->pendingCount() == 0; });
        EXPECT_EQ(CloudLines(), std::vector<std::string>{}) << c.what;
    }
}

TEST(CloudSave, ProgressFollowsTheAccountToASecondDeviceAndThenEachDevicesOwnRecordWins)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tiltrider-cloud-" + std::to_string(std::random_device{}()));
    const std::filesystem::path phone = root / "phone";
    const std::filesystem::path tablet = root / "tablet";
    std::filesystem::create_directories(phone);
    std::filesystem::create_directories(tablet);
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    Account account(server.origin());
    // One run of the game on a device: start-up, then what the player does, then quit.
    auto run = [&](const std::filesystem::path& folder, const std::function<void(GameData&)>& play) {
        Device device(server.origin(), {}, folder);
        device.Start();
        if (play) {
            play(Device::record());
            device.game->RunFrames(2);
        }
    };
    const std::string name = "Zo\u00eb \xf0\x9f\x8f\x8d";  // outside ASCII, and beyond U+FFFF too

    // The phone starts new, wins a race and names its rider; its next start-up uploads that.
    run(phone, [&](GameData& record) {
        record.AddCoins(250);
        (*record.winstarsInLvl)[0] = 3;
        record.mNameProfile = name;
    });
    run(phone, {});
    const std::string slot = account.Slot();
    EXPECT_TRUE(std::all_of(slot.begin(), slot.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
    EXPECT_NE(slot.find("\"mNameProfile\":\"Zo\\u00EB \\uD83C\\uDFCD\""), std::string::npos) << slot;

    // The tablet has never run: after its start-up it holds the phone's progress, name and all.
    run(tablet, [&](GameData& record) {
        EXPECT_EQ(CloudLines(), std::vector<std::string>{"Cloud Data::::" + slot});
        EXPECT_EQ(record.myGameCoins, 250);
        EXPECT_EQ((*record.winstarsInLvl)[0], 3);
        EXPECT_EQ(record.mNameProfile, name);
        record.AddCoins(1000);
    });

    // Both hold records now. The tablet's next start-up puts its 1250 coins in the cloud; the
    // phone's then keeps the phone's 250, though the cloud holds more, and uploads them.
    run(tablet, [&](GameData& record) { EXPECT_EQ(record.myGameCoins, 1250); });
    EXPECT_NE(account.Slot().find("\"myGameCoins\":1250"), std::string::npos);
    run(phone, [&](GameData& record) {
        EXPECT_EQ(CloudLines().front().substr(0, 14), "Local Data::::");
        EXPECT_EQ(record.myGameCoins, 250);
    });
    EXPECT_NE(account.Slot().find("\"myGameCoins\":250,"), std::string::npos);
    // The last device's save queue may still be closing its files: a leftover folder is no failure.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

TEST(CloudSave, ADeviceThatTakesARecordNamingMoreGamesDownloadsTheirPictures)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tiltrider-moregames-" + std::to_string(std::random_device{}()));
    const std::filesystem::path phone = root / "phone";
    const std::filesystem::path tablet = root / "tablet";
    std::filesystem::create_directories(phone);
    std::filesystem::create_directories(tablet);
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    // The makers' three games, with their pictures on the server; no menu ad to close on the way.
    const auto moreGames = [&](SceneCatalog::Options& options) {
        options.services.commonData.MenuAd->excludeMenuAds = std::vector<std::string>{"com.tiltrider.test"};
        options.services.commonData.MiniMoreGames = MiniMoreGames{
            .isEnabled = true, .folderLocation = server.origin() + "/assets/promo/",
            .miniGamesPkg = std::vector<std::string>{"com.tiltrider.offroad", "com.tiltrider.stunts", "com.tiltrider.hillclimb"},
            .version = 1};
    };
    const std::vector<std::string> files = {"AD0.jpg", "AD0_I.png", "AD1.jpg", "AD1_I.png", "AD2.jpg", "AD2_I.png"};
    auto present = [&](const std::filesystem::path& folder) {
        return std::all_of(files.begin(), files.end(), [&](const std::string& f) { return std::filesystem::exists(folder / f); });
    };
    // The phone downloads the server's three games and records them; its next start-up uploads that.
    {
        Device device(server.origin(), moreGames, phone);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        device.Start();
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*device.game, [] { return Device::record().miniMoregamesVersion == 1; }));
        // To the background, which saves the record, as a player leaving the game does.
        Application::SetPaused(true);
        device.game->RunFrames(2);
    }
    ASSERT_TRUE(present(phone));
    // Each device is a process of its own: its count of icons starts again.
    DownloadMiniGamesTask::count = 0;
    {
        Device again(server.origin(), moreGames, phone);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        again.Start();
    }
    ASSERT_NE(Account(server.origin()).Slot().find("\"miniMoregamesVersion\":1"), std::string::npos);

    // The tablet takes the record, more-games list and all, and fetches the pictures it names.
    DownloadMiniGamesTask::count = 0;
    Device device(server.origin(), moreGames, tablet);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    device.Start();
    EXPECT_EQ(Device::record().miniMoregamesVersion, 1);
    EXPECT_TRUE(AnalyticsFixture::RunUntilAnswered(*device.game, [&] { return present(tablet); })) << "no pictures downloaded";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

TEST(CloudSave, TheSlotTextIsAsciiAndReadsBackAsTheSameRecord)
{
    struct Case {
        std::string text;
        std::string ascii;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\u00e9", "caf\\u00E9"},
        {"\u20ac5", "\\u20AC5"},
        {"\xf0\x9f\x8f\x8d", "\\uD83C\\uDFCD"},
        {"cut \xe2\x82", "cut \\uFFFD\\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudSave::ToAsciiJson(c.text), c.ascii) << c.text;

    GameData record = Progress(7);
    record.mNameProfile = "Ren\u00e9e \xf0\x9f\x8f\x8d";
    record.mDateSeasonEnds = "\"quoted\" \\ end";
    const std::optional<GameData> back = GameData::FromJson(CloudSave::ToAsciiJson(GameData::ToJson(record)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    EXPECT_EQ(CloudSave::TextOf({'a', 0xC3, 'b'}), "a?b");
}

TEST(CloudSave, ADamagedSlotIsNotAdoptedAndADeviceWithoutProgressLeavesItForTheNextUpload)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    Account account(server.origin());
    account.Put("{\"myGameCoins\":");
    Device device(server.origin());
    device.Start();
    EXPECT_EQ(CloudLines(), std::vector<std::string>{});
    EXPECT_EQ(Device::record().myGameCoins, 0);
    EXPECT_EQ(Device::record().totLvlsPlayed, 1);
    EXPECT_EQ(account.Slot(), "{\"myGameCoins\":") << "kept for the next start-up's upload";
}
