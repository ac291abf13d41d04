#include "data/GameDataHandler.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataFile.h"
#include "tests/data/GameDataFixtures.h"
#include "tests/support/EngineHarness.h"

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

class GameDataHandlerTest : public testing::Test {
protected:
    fs::path SavePath() const { return harness.dataFolder() / "GameData.dat"; }

    // The handler's object as the boot scene makes it: created, awoken and enabled, which loads.
    GameDataHandler* Boot()
    {
        GameObject* go = GameObject::Create("PluginManager");
        return go->AddComponent<GameDataHandler>();
    }

    void Store(const GameData& record) { ASSERT_TRUE(GameDataFile::Write(SavePath(), record)); }
    void StoreBytes(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(SavePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> StoredBytes() const
    {
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(SavePath());
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    std::optional<GameData> Stored() const
    {
        NrbfResult<GameData> record = GameDataFile::Decode(StoredBytes());
        return record ? std::optional<GameData>(*record) : std::nullopt;
    }

    EngineHarness harness;
};

TEST_F(GameDataHandlerTest, FirstStartWritesAFreshRecordAndTheNextLoadNormalisesIt)
{
    GameDataHandler* handler = Boot();
    ASSERT_EQ(GameDataHandler::Instance, handler);
    ASSERT_TRUE(handler->GameData);
    EXPECT_EQ(*handler->GameData, GameData{});
    EXPECT_EQ(Stored(), GameData{});  // written at once, not normalised: bikes still absent

    harness.Restart();
    EXPECT_EQ(GameDataHandler::Instance, nullptr);
    handler = Boot();
    const GameData& data = *handler->GameData;
    EXPECT_EQ(data.bikes, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.totLvlsPlayed, 1);
    EXPECT_EQ(data.winstarsInLvl, std::vector<std::int32_t>(15, 0));
    EXPECT_EQ(data.myGameCoins, 0);
    EXPECT_EQ(data.selectedbike, 0);
    EXPECT_EQ(data.mNameProfile, "");
    // The file of the second start is the standard formatter's, byte for byte.
    EXPECT_EQ(StoredBytes(), GameDataFixtures::Load("gamedata_first_run_struct"));
}

struct NormalisationCase {
    const char* what;
    std::optional<std::vector<std::int32_t>> bikes;
    std::int32_t totLvlsPlayed;
    std::optional<std::vector<std::int32_t>> winstarsInLvl;
    std::vector<std::int32_t> expectedBikes;
    std::int32_t expectedLevels;
    std::vector<std::int32_t> expectedStars;
};

class Normalisation : public GameDataHandlerTest, public testing::WithParamInterface<NormalisationCase> {};

TEST_P(Normalisation, LoadPadsUnlocksAndWritesBack)
{
    const NormalisationCase& c = GetParam();
    GameData stored;
    stored.bikes = c.bikes;
    stored.totLvlsPlayed = c.totLvlsPlayed;
    stored.winstarsInLvl = c.winstarsInLvl;
    Store(stored);

    GameDataHandler* handler = Boot();
    EXPECT_EQ(handler->GameData->bikes, c.expectedBikes);
    EXPECT_EQ(handler->GameData->totLvlsPlayed, c.expectedLevels);
    EXPECT_EQ(handler->GameData->winstarsInLvl, c.expectedStars);
    EXPECT_EQ(Stored(), handler->GameData);
}

const std::vector<std::int32_t> kNoStars(15, 0);
const std::vector<std::int32_t> kTwelveBikes = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const std::vector<std::int32_t> kSixteenLevels = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};

INSTANTIATE_TEST_SUITE_P(
    GameDataHandler, Normalisation,
    testing::Values(
        NormalisationCase{"ShortBikesPaddedAndBikeZeroOwned", std::vector<std::int32_t>{0, 1, 0}, 5, kNoStars,
                          {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 5, kNoStars},
        NormalisationCase{"LongerBikesKept", kTwelveBikes, 3, kNoStars, kTwelveBikes, 3, kNoStars},
        NormalisationCase{"LongerBikesStillOwnBikeZero", std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                          2, kNoStars, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 2, kNoStars},
        NormalisationCase{"NoLevelsUnlocksTheFirst", std::vector<std::int32_t>(10, 1), 0, kNoStars,
                          std::vector<std::int32_t>(10, 1), 1, kNoStars},
        NormalisationCase{"OnlyZeroLevelsIsChanged", std::vector<std::int32_t>(10, 1), -1, kNoStars,
                          std::vector<std::int32_t>(10, 1), -1, kNoStars},
        NormalisationCase{"ShortStarsPadded", std::vector<std::int32_t>(10, 1), 4, std::vector<std::int32_t>{3, 2},
                          std::vector<std::int32_t>(10, 1), 4, {3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        NormalisationCase{"LongerStarsKept", std::vector<std::int32_t>(10, 1), 15, kSixteenLevels,
                          std::vector<std::int32_t>(10, 1), 15, kSixteenLevels},
        NormalisationCase{"AbsentListsOfAnEarlierStart", std::nullopt, 0, std::nullopt,
                          {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, kNoStars}),
    [](const testing::TestParamInfo<NormalisationCase>& param) { return std::string(param.param.what); });

TEST_F(GameDataHandlerTest, UnreadableFilesAreReplacedByAFreshRecord)
{
    std::mt19937 random(11);
    std::vector<std::uint8_t> noise(2000);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> truncated = GameDataFixtures::Load("gamedata_carried_struct");
    truncated.resize(truncated.size() / 2);
    const std::vector<std::vector<std::uint8_t>> files = {noise, truncated, {}};

    for (const std::vector<std::uint8_t>& bytes : files) {
        harness.Restart();
        StoreBytes(bytes);
        GameDataHandler* handler = Boot();
        EXPECT_EQ(handler->getLocalGameData(SavePath().string()), GameData::ToJson(GameData{}));
        EXPECT_EQ(*handler->GameData, GameData{}) << bytes.size() << " bytes";
        EXPECT_EQ(Stored(), GameData{});
    }
}

TEST_F(GameDataHandlerTest, LocalGameDataIsEmptyForAMissingOrForeignFile)
{
    GameDataHandler* handler = Boot();
    EXPECT_EQ(handler->getLocalGameData((harness.dataFolder() / "none.dat").string()), "");
    EXPECT_EQ(handler->getLocalGameData(harness.dataFolder().string()), "");  // a folder
    EXPECT_EQ(handler->getLocalGameData(""), "");
    EXPECT_EQ(handler->getLocalGameData(SavePath().string()), GameData::ToJson(GameData{}));
}

TEST_F(GameDataHandlerTest, BackgroundAndQuitWriteResumeDoesNot)
{
    GameDataHandler* handler = Boot();
    handler->GameData->myGameCoins = 77;
    fs::remove(SavePath());

    Application::SetPaused(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 77);

    fs::remove(SavePath());
    Application::SetPaused(false);
    EXPECT_FALSE(fs::exists(SavePath()));

    handler->GameData->myGameCoins = 78;
    Application::Quit();
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 78);
}

TEST_F(GameDataHandlerTest, NothingIsWrittenWhileTheRecordIsAbsent)
{
    GameObject* go = GameObject::Create("PluginManager");
    go->SetActive(false);  // not yet awoken: no load has happened
    GameDataHandler* handler = go->AddComponent<GameDataHandler>();
    ASSERT_FALSE(handler->GameData);

    EXPECT_FALSE(handler->SetLocalData(SavePath().string(), GameDataFixtures::CarriedRecord()));
    handler->CheckInItSave();
    handler->OnApplicationPause(true);
    handler->OnApplicationQuit();
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(GameDataHandlerTest, CarriedValuesSurviveLoadAndSave)
{
    for (const char* fixture : {"gamedata_carried", "gamedata_carried_struct"}) {
        harness.Restart();
        StoreBytes(GameDataFixtures::Load(fixture));
        GameDataHandler* handler = Boot();
        EXPECT_EQ(*handler->GameData, GameDataFixtures::CarriedRecord()) << fixture;
        Application::SetPaused(true);
        EXPECT_EQ(Stored(), GameDataFixtures::CarriedRecord()) << fixture;
        Application::SetPaused(false);
    }
}

TEST_F(GameDataHandlerTest, CrashBeforeTheRenameKeepsThePreviousRecord)
{
    GameDataHandler* handler = Boot();
    handler->GameData->myGameCoins = 500;
    Application::SetPaused(true);
    Application::SetPaused(false);

    // The next save wrote its temporary file, then the game died before the rename.
    GameData newer = *handler->GameData;
    newer.myGameCoins = 900;
    const std::vector<std::uint8_t> bytes = GameDataFile::Encode(newer);
    std::ofstream(AtomicFile::TemporaryPathFor(SavePath()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    harness.Restart();
    handler = Boot();
    EXPECT_EQ(handler->GameData->myGameCoins, 500);
}

TEST_F(GameDataHandlerTest, FailedWriteKeepsTheRecordLogsOnceAndTheNextSaveTriesAgain)
{
    fs::create_directory(SavePath());  // nothing can be renamed over a folder
    LogCapture::Clear();
    GameDataHandler* handler = Boot();
    ASSERT_TRUE(handler->GameData);
    EXPECT_EQ(*handler->GameData, GameData{});
    const std::string error = "GameData: could not write " + SavePath().string();
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, error), 1);

    handler->GameData->myGameCoins = 42;
    fs::remove(SavePath());
    Application::SetPaused(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 42);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, error), 1);
}

TEST(GameConstants_Quorvel, LocalGameDataPathFollowsTheEnginesDataFolder)
{
    std::string first;
    {
        EngineHarness harness;
        first = GameConstants_Quorvel::LocalGameDataPath();
        EXPECT_EQ(first, harness.dataFolder().string() + "/GameData.dat");
    }
    EngineHarness other;
    EXPECT_EQ(GameConstants_Quorvel::LocalGameDataPath(), other.dataFolder().string() + "/GameData.dat");
    EXPECT_NE(GameConstants_Quorvel::LocalGameDataPath(), first);
}

} // namespace
