/*
 * Tests how the save record gets from disk into the handler and back, using real files in the
 * harness's data folder. A typical test prepares GameData.dat, boots a handler, which loads at
 * once, and then compares the record in memory with the one decoded from disk. Saves are triggered
 * by pausing, quitting or ending a frame. Restarting the harness drops the handler but keeps the
 * folder, which is how a second start of the game is played. Parameterised suites cover
 * normalisation, damaged saves, changes made during a frame and refused writes.
 */
#include "data/GameDataHandler.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataFile.h"
#include "tests/data/GameDataFixtures.h"
#include "tests/support/EngineHarness.h"

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/core/FileWriteQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <climits>
#include <random>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Files must be put in place before Boot, because adding the component already runs the first
// load. Later loads are asked for with NoInternetLoadGameData.
class GameDataHandlerTest : public testing::Test {
protected:
    fs::path SavePath() const { return harness.dataFolder() / "GameData.dat"; }

    // The handler's object as the boot scene makes it: created, awoken and enabled, which loads.
    GameDataHandler* Boot()
    {
        GameObject* go = GameObject::Create("PluginManager");
        return go->AddComponent<GameDataHandler>();
    }

    // A failed ASSERT in a helper leaves only the helper; the test goes on, with the failure
    // recorded.
    void Store(const GameData& record) { ASSERT_TRUE(GameDataFile::Write(SavePath(), record)); }
    void StoreBytes(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(SavePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> StoredBytes() const
    {
        // A file that cannot be read gives an empty vector, so a missing file and an empty one
        // look the same here. Tests that care about the difference ask fs::exists.
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(SavePath());
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    std::optional<GameData> Stored() const
    {
        // Bytes that do not decode give nullopt, so comparing Stored() with a record fails cleanly
        // when there is no valid save.
        NrbfResult<GameData> record = GameDataFile::Decode(StoredBytes());
        return record ? std::optional<GameData>(*record) : std::nullopt;
    }

    // Owns the engine and the data folder of one test; gtest builds a new fixture, and so a new
    // harness, for each test.
    EngineHarness harness;
};

TEST_F(GameDataHandlerTest, FirstStartWritesAFreshRecordAndTheNextLoadNormalisesIt)
{
    GameDataHandler* handler = Boot();
    ASSERT_EQ(GameDataHandler::Instance, handler);
    ASSERT_TRUE(handler->GameData);
    EXPECT_EQ(*handler->GameData, GameData{});
    EXPECT_EQ(Stored(), GameData{});  // written at once, not normalised: bikes still absent

    // The file written above survives the restart, so the second Boot reads an existing save and
    // takes the normalising path that the first start skipped.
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

// One stored record and what loading must make of it. An empty optional stands for a list absent
// from the save, which differs from a present list of length 0. The text in what becomes part of
// the test name, so it may hold only letters, digits and underscores and must be unique in the
// suite.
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

// Only the three fields of the case are set; the rest of the stored record keeps its defaults.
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
    // No save is asked for after Boot, so the file can match the record only if the load itself
    // wrote the normalised values back.
    EXPECT_EQ(Stored(), handler->GameData);
}

const std::vector<std::int32_t> kNoStars(15, 0);
// Twelve entries against the ten that loading pads to, with bike 0 already owned: a list that must
// come through unchanged. The sixteen stars below do the same against the padded length of
// fifteen.
const std::vector<std::int32_t> kTwelveBikes = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const std::vector<std::int32_t> kSixteenLevels = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};

// Lists are padded and never cut, bike 0 is made owned at any length, and only a level count of
// exactly 0 is raised to 1. For example {0, 1, 0} grows to ten entries and its first becomes 1,
// giving {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, while a level count of -1 stays -1.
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

// A bike number the garage does not have (a damaged or foreign file) rides the first owned
// bike; numbers of the garage stay, owned or not.
TEST_F(GameDataHandlerTest, LoadPutsASelectedBikeOutsideTheGarageOnTheFirstOwnedBike)
{
    // The garage has ten bikes, so valid numbers run from 0 to 9 and 10 is the first one outside.
    // Bikes 7 and 9 are not owned and still stay selected. The fallback is 0 in each bad case
    // because bike 0 is the first owned one in this record.
    const struct {
        std::int32_t stored;
        std::int32_t loaded;
    } cases[] = {{42, 0}, {10, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}, {0, 0}, {4, 4}, {9, 9}, {7, 7}};
    for (const auto& c : cases) {
        // Each round needs a new start: the handler of the previous round must be gone before
        // another one boots on the newly stored file.
        harness.Restart();
        GameData stored = GameDataFixtures::CarriedRecord();  // bikes 0, 1 and 4 owned
        stored.selectedbike = c.stored;
        Store(stored);
        GameDataHandler* handler = Boot();
        EXPECT_EQ(handler->GameData->selectedbike, c.loaded) << c.stored;
        // The corrected number must reach the file too, or the bad one would come back at the next
        // start.
        EXPECT_EQ(Stored()->selectedbike, c.loaded) << c.stored;
    }
}

// A save that does not read is never overwritten: it is moved aside with its bytes, the last
// good copy takes its place when that reads, and only then does a fresh record start.
enum class Copy { None, Good, Damaged };

// The bytes put in the save's place, the state of the backup beside it, and the outcome. The
// restored flag picks which record the test expects, and logs is a fragment that must occur in the
// error line.
struct DamagedSaveCase {
    const char* what;
    std::vector<std::uint8_t> save;
    Copy backup;
    bool restored;     // the carried record is back; otherwise a fresh record
    const char* logs;  // part of the error line
};

std::vector<std::uint8_t> Noise(std::size_t size)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<std::uint8_t> noise(size);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    return noise;
}

// The cut must not exceed the fixture's size: the subtraction is unsigned and would wrap round to
// a huge length.
std::vector<std::uint8_t> Truncated(std::size_t cut)
{
    std::vector<std::uint8_t> bytes = GameDataFixtures::Load("gamedata_carried_struct");
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// A well-formed file of another class: a layout the reader takes apart but will not load.
std::vector<std::uint8_t> AnotherClass()
{
    GameData record = GameDataFixtures::CarriedRecord();
    std::vector<std::uint8_t> bytes = GameDataFile::Encode(record);
    const std::string from = "GameData";
    // One letter of the class name is swapped for another, so no byte moves and a length stored
    // for the name still fits. Only the name tells this file from a good save.
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    *(at + 4) = 'X';  // "GameXata"
    return bytes;
}

class DamagedSave : public GameDataHandlerTest, public testing::WithParamInterface<DamagedSaveCase> {
protected:
    fs::path BackupPath() const { return harness.dataFolder() / "GameData.dat.bak"; }
    // The files moved aside, by name.
    std::vector<fs::path> MovedAside(const std::string& prefix) const
    {
        std::vector<fs::path> found;
        // The prefix keeps the two kinds apart: "GameData.dat.damaged-" does not match
        // "GameData.dat.bak.damaged-". Directory order is unspecified, so callers check the count
        // before they use the first entry.
        for (const fs::directory_entry& entry : fs::directory_iterator(harness.dataFolder()))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }
    static std::vector<std::uint8_t> BytesOf(const fs::path& path)
    {
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(path);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Both files are written before Boot, since the first load already decides between restoring and
// starting afresh. The test then checks the record, the files moved aside and the log, in that
// order.
TEST_P(DamagedSave, IsMovedAsideAndTheLastGoodCopyOrAFreshRecordTakesItsPlace)
{
    const DamagedSaveCase& c = GetParam();
    const std::vector<std::uint8_t> goodCopy = GameDataFile::Encode(GameDataFixtures::CarriedRecord());
    const std::vector<std::uint8_t> damagedCopy = Truncated(1);
    WriteFile(SavePath(), c.save);
    if (c.backup != Copy::None)
        WriteFile(BackupPath(), c.backup == Copy::Good ? goodCopy : damagedCopy);
    // Drops earlier entries so that the count at the end covers this boot alone.
    LogCapture::Clear();

    GameDataHandler* handler = Boot();
    handler->NoInternetLoadGameData();  // the boot's later loads change nothing more
    handler->NoInternetLoadGameData();

    // A fresh record is normalised by the second load, as on a first start.
    const GameData expected = c.restored ? GameDataFixtures::CarriedRecord() : GameDataFixtures::FirstRunRecord();
    EXPECT_EQ(*handler->GameData, expected);
    EXPECT_EQ(Stored(), expected);

    // The player's bytes are still there, under the damaged name.
    const std::vector<fs::path> aside = MovedAside("GameData.dat.damaged-");
    // An ASSERT, because the lines below index the first entry. The count also matters for the
    // empty save, whose bytes would compare equal to a file that could not be read.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(BytesOf(aside[0]), c.save);
    const std::vector<fs::path> backupAside = MovedAside("GameData.dat.bak.damaged-");
    // Only a backup that fails to read is moved aside; a good one, or none at all, must leave no
    // such file.
    ASSERT_EQ(backupAside.size(), c.backup == Copy::Damaged ? 1u : 0u);
    if (c.backup == Copy::Damaged) {
        EXPECT_EQ(BytesOf(backupAside[0]), damagedCopy);
    }

    // One line says what happened, naming the files.
    int lines = 0;
    // Other messages may be logged as well, so only error lines that begin with the save's path
    // are counted. The backup path must be named even in the cases that have no backup.
    for (const LogEntry& entry : LogCapture::Entries()) {
        if (entry.level != LogLevel::Error || !entry.message.starts_with("GameData: " + SavePath().string()))
            continue;
        ++lines;
        EXPECT_NE(entry.message.find(c.logs), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find("moved it to " + aside[0].string()), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find(BackupPath().string()), std::string::npos) << entry.message;
    }
    // Three loads but one line: the first load leaves a readable save behind, so the later two
    // find nothing to report.
    EXPECT_EQ(lines, 1);
}

// The damage ranges from a single missing byte to pure noise, a wrong class name and a file of
// length 0. The empty file counts as damaged, not as missing: it too is moved aside before a fresh
// record starts.
INSTANTIATE_TEST_SUITE_P(
    GameDataHandler, DamagedSave,
    testing::Values(
        DamagedSaveCase{"OneByteCutOffRestoresTheLastGoodCopy", Truncated(1), Copy::Good, true, "restored the last good copy"},
        DamagedSaveCase{"RandomBytesRestoreTheLastGoodCopy", Noise(2000), Copy::Good, true, "restored the last good copy"},
        DamagedSaveCase{"AnotherClassRestoresTheLastGoodCopy", AnotherClass(), Copy::Good, true, "restored the last good copy"},
        DamagedSaveCase{"HalfAFileWithoutACopyStartsAFreshRecord", Truncated(3000), Copy::None, false,
                        "there is no last good copy"},
        DamagedSaveCase{"AnEmptyFileWithoutACopyStartsAFreshRecord", std::vector<std::uint8_t>{}, Copy::None, false,
                        "starting a fresh record"},
        DamagedSaveCase{"BothDamagedKeepsBothAndStartsAFreshRecord", Noise(500), Copy::Damaged, false,
                        "cannot be read either"}),
    [](const testing::TestParamInfo<DamagedSaveCase>& param) { return std::string(param.param.what); });

// Here the save's path is taken by something that is not a file. The backup must still be loaded,
// while the folder stays where it is instead of being moved aside like a damaged file.
TEST_F(GameDataHandlerTest, AFolderInTheSavesPlaceLoadsTheLastGoodCopyAndIsLeftAlone)
{
    const fs::path backup = harness.dataFolder() / "GameData.dat.bak";
    ASSERT_TRUE(GameDataFile::Write(backup, GameDataFixtures::CarriedRecord()));
    // The inner folder makes the outer one non-empty, so a plain remove could not delete it, and
    // its survival is checked below.
    fs::create_directories(SavePath() / "inside");
    LogCapture::Clear();

    GameDataHandler* handler = Boot();
    handler->NoInternetLoadGameData();

    ASSERT_TRUE(handler->GameData);
    EXPECT_EQ(*handler->GameData, GameDataFixtures::CarriedRecord());
    EXPECT_TRUE(fs::is_directory(SavePath() / "inside"));
    // The backup is the only readable copy in this test, so it must come through both loads byte
    // for byte.
    EXPECT_EQ(*GameDataFile::ReadBytes(backup), GameDataFile::Encode(GameDataFixtures::CarriedRecord()));
    bool told = false;
    for (const LogEntry& entry : LogCapture::Entries())
        told = told || entry.message.find("restored the last good copy") != std::string::npos;
    EXPECT_TRUE(told);
}

// Checks the backup twice: after the write of the first start, by size, and after a save forced by
// pausing, by content.
TEST_F(GameDataHandlerTest, EveryGoodSaveIsCopiedToTheLastGoodCopy)
{
    const fs::path backup = harness.dataFolder() / "GameData.dat.bak";
    GameDataHandler* handler = Boot();
    EXPECT_EQ(GameDataFile::ReadBytes(backup)->size(), StoredBytes().size());
    handler->GameData->myGameCoins = 250;
    // Pausing makes the handler save at once, which lets the test read both files without running
    // a frame.
    Application::SetPaused(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 250);
    EXPECT_EQ(*GameDataFile::ReadBytes(backup), StoredBytes());
}

// The method reports failure as an empty text. The last check reads the file that Boot just wrote,
// which shows that the empty results come from the paths and not from a method that returns
// nothing for any input.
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
    // The file from the first start is removed so that its presence after the pause proves a new
    // write. The same is done before the resume, where the file must stay absent.
    fs::remove(SavePath());

    Application::SetPaused(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 77);

    fs::remove(SavePath());
    Application::SetPaused(false);
    EXPECT_FALSE(fs::exists(SavePath()));

    // The file is still missing here, so finding 78 in it shows that quitting wrote the record by
    // itself.
    handler->GameData->myGameCoins = 78;
    Application::Quit();
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 78);
}

// What a frame of play may change in the record, and whether the end of the frame writes it.
struct FrameChangeCase {
    const char* what;
    std::function<void(GameData&)> change;
    // False for a field whose change alone does not cause a write at the end of the frame.
    bool written;
};

// The bool of the tuple says whether a FileWriteQueue is added to the engine, so each change is
// tried with and without the queue.
class FrameChange : public GameDataHandlerTest,
                    public testing::WithParamInterface<std::tuple<FrameChangeCase, bool>> {};

TEST_P(FrameChange, IsOnDiskWhenTheFrameEnds)
{
    const auto& [c, onWorker] = GetParam();
    // The queue is added before Boot, so it is already there for the handler's first write.
    if (onWorker)
        harness.engine().AddSubsystem(std::make_unique<FileWriteQueue>());
    GameDataHandler* handler = Boot();
    // The second load is also what makes the bikes and stars lists present. A fresh record has
    // them absent, and the changes that write to entry 3 or entry 0 need lists long enough to hold
    // them.
    handler->NoInternetLoadGameData();  // normalised, as after the boot
    // Frames run first so that writes still due from the loads happen before the file is removed.
    // The next frame then shows that an unchanged record causes no write, which gives the check
    // after the change its meaning.
    harness.RunFrames(2);
    fs::remove(SavePath());
    harness.RunFrames(1);
    EXPECT_FALSE(fs::exists(SavePath())) << "a frame without a change writes nothing";

    c.change(*handler->GameData);
    harness.RunFrames(1);
    // Read straight after the frame, in the queue variant too: the write must be finished when the
    // frame ends, not merely queued.
    ASSERT_EQ(fs::exists(SavePath()), c.written);
    if (c.written) {
        EXPECT_EQ(Stored(), handler->GameData);
        // The += operator appends to the file name, giving GameData.dat.bak; the / operator would
        // have made .bak an entry inside a folder.
        EXPECT_EQ(*GameDataFile::ReadBytes(fs::path(SavePath()) += ".bak"), StoredBytes());
    }
}

// Six changes times two ways of writing give twelve tests. Raising mPlayCount is the one change
// that must leave the disk untouched.
INSTANTIATE_TEST_SUITE_P(
    GameDataHandler, FrameChange,
    testing::Combine(
        testing::Values(FrameChangeCase{"Coins", [](GameData& d) { d.AddCoins(500); }, true},
                        FrameChangeCase{"BikeBought", [](GameData& d) { (*d.bikes)[3] = 1; }, true},
                        FrameChangeCase{"SelectedBike", [](GameData& d) { d.selectedbike = 3; }, true},
                        FrameChangeCase{"LevelUnlocked", [](GameData& d) { ++d.totLvlsPlayed; }, true},
                        FrameChangeCase{"Stars", [](GameData& d) { (*d.winstarsInLvl)[0] = 3; }, true},
                        FrameChangeCase{"CarriedFieldOnly", [](GameData& d) { ++d.mPlayCount; }, false}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<FrameChangeCase, bool>>& param) {
        // The suffix keeps names unique, as each change occurs twice: "CoinsAtOnce" and
        // "CoinsOnTheWorker".
        return std::string(std::get<0>(param.param).what) + (std::get<1>(param.param) ? "OnTheWorker" : "AtOnce");
    });

TEST_F(GameDataHandlerTest, NothingIsWrittenWhileTheRecordIsAbsent)
{
    GameObject* go = GameObject::Create("PluginManager");
    // Must come before AddComponent, because adding the component to an active object would awake
    // it and load.
    go->SetActive(false);  // not yet awoken: no load has happened
    GameDataHandler* handler = go->AddComponent<GameDataHandler>();
    ASSERT_FALSE(handler->GameData);

    // A valid record is passed in, yet the call must refuse, since the handler's own record is
    // absent. The three calls below go straight to the handler, as an inactive object is not
    // expected to get them from the engine.
    EXPECT_FALSE(handler->SetLocalData(SavePath().string(), GameDataFixtures::CarriedRecord()));
    handler->CheckInItSave();
    handler->OnApplicationPause(true);
    handler->OnApplicationQuit();
    EXPECT_FALSE(fs::exists(SavePath()));
}

// Both fixture files hold the same record, so one expected value serves for both. The record needs
// no normalising, so any difference after the load or the save is a value that was lost or
// altered.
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
    // Puts the record with 500 coins on disk. This is the state that must survive the crash played
    // below.
    Application::SetPaused(true);
    Application::SetPaused(false);

    // The next save wrote its temporary file, then the game died before the rename.
    GameData newer = *handler->GameData;
    newer.myGameCoins = 900;
    const std::vector<std::uint8_t> bytes = GameDataFile::Encode(newer);
    // The bytes are a complete, valid record with 900 coins, so only its temporary name keeps it
    // from being loaded. The stream is a temporary object and closes at the end of the statement,
    // before the restart.
    std::ofstream(AtomicFile::TemporaryPathFor(SavePath()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    harness.Restart();
    handler = Boot();
    EXPECT_EQ(handler->GameData->myGameCoins, 500);
}

// Folders and files that refuse the save, each with the operating system's reason.
struct RefusedWriteCase {
    const char* what;
    // Called again before each later load, so it must tolerate an obstacle that is already there.
    std::function<void(const fs::path& save)> refuse;
    // Clears the obstacle so that the next save can succeed.
    std::function<void(const fs::path& save)> allow;
    const char* reason;
    bool needsUnprivileged;  // the folder's permissions do not stop the superuser
};

class RefusedWrite : public GameDataHandlerTest, public testing::WithParamInterface<RefusedWriteCase> {};

// The three loads each meet the same obstacle. The game must keep a usable record in memory,
// report the failure once, and recover by itself when a later save goes through.
TEST_P(RefusedWrite, KeepsTheRecordLogsTheReasonOnceAndTheNextSaveTriesAgain)
{
    const RefusedWriteCase& c = GetParam();
    if (c.needsUnprivileged && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    c.refuse(SavePath());
    LogCapture::Clear();
    GameDataHandler* handler = Boot();
    for (int load = 0; load < 2; ++load) {  // the boot loads three times
        // A failed attempt may have cleared the obstacle away, so it is put back before the next
        // load.
        c.refuse(SavePath());
        handler->NoInternetLoadGameData();
    }
    ASSERT_TRUE(handler->GameData);
    // Nothing could be stored, so no load finds a save to normalise and the record stays as a
    // first start makes it.
    EXPECT_EQ(*handler->GameData, GameData{});
    EXPECT_NE(handler->lastWriteError().find(c.reason), std::string::npos) << handler->lastWriteError();

    int lines = 0;
    for (const LogEntry& entry : LogCapture::Entries()) {
        if (entry.message.starts_with("GameData: could not write " + SavePath().string())) {
            ++lines;
            EXPECT_EQ(entry.level, LogLevel::Error);
            EXPECT_NE(entry.message.find(c.reason), std::string::npos) << entry.message;
        }
    }
    // The same failure repeated over three loads must not fill the log with copies of one line.
    EXPECT_EQ(lines, 1);

    c.allow(SavePath());
    handler->GameData->myGameCoins = 42;
    Application::SetPaused(true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->myGameCoins, 42);
    // A successful write clears the error, so the text describes the latest attempt and not an old
    // failure.
    EXPECT_EQ(handler->lastWriteError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    GameDataHandler, RefusedWrite,
    testing::Values(
        RefusedWriteCase{"AFolderInTheWay", [](const fs::path& save) { fs::create_directory(save); },
                         [](const fs::path& save) { fs::remove(save); }, "Is a directory", false},
        RefusedWriteCase{"AFullDisk",
                         [](const fs::path& save) {
                             std::error_code ec;  // already there
                             // Writes to /dev/full fail with "no space left", so linking the
                             // temporary path to it plays a full disk. The error code overload
                             // does not throw when the link exists. This case has nothing to undo
                             // in allow, so the later save also relies on the failed one not
                             // leaving the link in its way.
                             fs::create_symlink("/dev/full", AtomicFile::TemporaryPathFor(save), ec);
                         },
                         [](const fs::path&) {}, "No space left on device", false},
        RefusedWriteCase{"AReadOnlyFolder",
                         [](const fs::path& save) {
                             // Without write permission the folder can still be listed and
                             // entered, but no file can be created or renamed in it.
                             fs::permissions(save.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         [](const fs::path& save) { fs::permissions(save.parent_path(), fs::perms::owner_all); },
                         "Permission denied", true}),
    [](const testing::TestParamInfo<RefusedWriteCase>& param) { return std::string(param.param.what); });

// The first harness ends with its scope before the second begins, so only one engine exists at a
// time. A path remembered from the first call would fail the later checks.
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
