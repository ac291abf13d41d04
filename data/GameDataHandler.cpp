#include "data/GameDataHandler.h"

#include "data/CloudSave.h"
#include "data/GameConstants_Quorvel.h"
#include "data/GameDataFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileWriteQueue.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Appends zeros up to count entries; a longer list is kept as it is.
void PadWithZeros(std::vector<std::int32_t>& list, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= list.size())
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), 0);
    }
}

// The current UTC time as 20260309T170500Z: sortable, and safe in a file name everywhere.
std::string UtcStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

AtomicFile::Result WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return AtomicFile::Write(path, std::as_bytes(std::span(bytes)));
}

} // namespace

// ---- loading ----------------------------------------------------------------------------------

void GameDataHandler::NoInternetLoadGameData()
{
    const bool first = !std::exchange(m_loadedOnce, true);
    const std::string path = GameConstants_Quorvel::LocalGameDataPath();
    const std::string backup = path + std::string(kBackupSuffix);
    std::error_code ec;
    // Only a file holds the player's bytes; a folder in its way is left alone (writes to it fail).
    const bool present = fs::is_regular_file(path, ec);
    std::string why;
    if (present) {
        if (std::optional<::GameData> stored = ReadRecord(path, why)) {
            GameData = std::move(stored);
            m_keptUnreadable.clear();
            CheckInItSave();
            return;
        }
    }

    // Something that is not a file in the save's place (a folder, say) holds no record, but the
    // player's progress may still be in the last good copy: load that, and leave the thing alone.
    if (!present && fs::exists(fs::symlink_status(path, ec))) {
        std::string backupWhy;
        if (std::optional<::GameData> last = ReadRecord(backup, backupWhy)) {
            Debug::LogError("GameData: " + path + " is not a file; restored the last good copy " + backup);
            GameData = std::move(last);
            CheckInItSave();
            return;
        }
    }

    // No file at all is the first start: a fresh record, as always.
    if (!present) {
        NoteFreshStart(first);
        InitGameData();
        SetLocalData(path, *GameData);
        return;
    }

    // A file that does not read: keep its bytes aside, then try the last good copy.
    std::string what;
    std::string moveWhy;
    const std::string damaged = MoveAside(path, moveWhy);
    if (damaged.empty()) {
        m_keptUnreadable = path;
        what = path + " cannot be read (" + why + ") and cannot be moved aside (" + moveWhy +
               "), so it is kept as it is and not overwritten";
    } else {
        m_keptUnreadable.clear();
        what = path + " cannot be read (" + why + "); moved it to " + damaged;
    }
    std::string backupWhy;
    const bool backupPresent = fs::is_regular_file(backup, ec);
    if (backupPresent) {
        if (std::optional<::GameData> last = ReadRecord(backup, backupWhy)) {
            Debug::LogError("GameData: " + what + "; restored the last good copy " + backup);
            GameData = std::move(last);
            CheckInItSave();
            return;
        }
        const std::string damagedBackup = MoveAside(backup, moveWhy);
        what += "; the last good copy " + backup + " cannot be read either (" + backupWhy + ")" +
                (damagedBackup.empty() ? "" : "; moved it to " + damagedBackup);
    } else {
        what += "; there is no last good copy " + backup;
    }
    Debug::LogError("GameData: " + what + "; starting a fresh record");
    NoteFreshStart(first);
    InitGameData();
    SetLocalData(path, *GameData);
}

void GameDataHandler::NoteFreshStart(bool firstLoad)
{
    if (!firstLoad)
        return;
    m_startedFresh = true;
    CloudSave::NoteNewRecord();
}

std::string GameDataHandler::getLocalGameData(const std::string& filepath) const
{
    std::error_code error;
    if (!fs::exists(filepath, error))
        return {};
    std::string why;
    std::optional<::GameData> record = ReadRecord(filepath, why);
    if (!record) {
        Debug::LogWarning("GameData: " + filepath + " is not a readable record (" + why + ")");
        return {};
    }
    return ::GameData::ToJson(*record);
}

std::optional<GameData> GameDataHandler::ReadRecord(const std::string& path, std::string& why)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "not a file";
        return std::nullopt;
    }
    NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(path);
    if (!bytes) {
        why = bytes.Error().message;
        return std::nullopt;
    }
    NrbfResult<::GameData> record = GameDataFile::Decode(*bytes);
    if (!record) {
        why = record.Error().message;
        return std::nullopt;
    }
    // Through the JSON form, as the cloud copy goes: every text and list is present afterwards.
    std::optional<::GameData> loaded = ::GameData::FromJson(::GameData::ToJson(*record));
    if (!loaded)
        why = "its JSON form does not read";
    return loaded;
}

std::string GameDataHandler::MoveAside(const std::string& path, std::string& why)
{
    const std::string stamp = path + std::string(kDamagedSuffix) + UtcStamp();
    std::string target = stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n)
        target = stamp + "-" + std::to_string(n);
    // Copied, not renamed: the file stays where it is until the record that replaces it is
    // written over it atomically, so a crash at any point leaves the player's bytes in place.
    fs::copy_file(path, target, fs::copy_options::none, ec);
    if (ec) {
        why = ec.message();
        fs::remove(target, ec);
        return {};
    }
    return target;
}

void GameDataHandler::InitGameData()
{
    GameData.emplace();
}

// ---- writing ----------------------------------------------------------------------------------

bool GameDataHandler::savesHeld()
{
    return Engine::HasCurrent() && Engine::Current().playerFilesHeld();
}

bool GameDataHandler::MayWrite(const std::string& filePath) const
{
    return m_keptUnreadable.empty() || filePath != m_keptUnreadable;
}

bool GameDataHandler::SetLocalData(const std::string& filePath, const ::GameData& gameData)
{
    if (!GameData || !MayWrite(filePath))
        return false;
    if (savesHeld())
        return true;
    // A write still on the worker lands first, so that this newer one is not overwritten.
    CollectPendingWrite();
    const std::vector<std::uint8_t> bytes = GameDataFile::Encode(gameData);
    AtomicFile::Result written = bytes.empty() ? AtomicFile::Result{"the record could not be encoded"}
                                               : WriteBytes(filePath, bytes);
    if (filePath != GameConstants_Quorvel::LocalGameDataPath()) {
        if (!written)
            Debug::LogError("GameData: could not write " + filePath + " (" + written.error + ")");
        return static_cast<bool>(written);
    }
    std::string backupError;
    if (written)
        backupError = WriteBytes(filePath + std::string(kBackupSuffix), bytes).error;
    m_savedProgress = Progress::Of(gameData);
    NoteWrite(filePath, written.error.empty() ? backupError : written.error);
    m_lastWriteError = written.error;
    return static_cast<bool>(written);
}

void GameDataHandler::NoteWrite(const std::string& path, const std::string& error)
{
    if (!error.empty() && error != m_loggedWriteError)
        Debug::LogError("GameData: could not write " + path + " (" + error + ")");
    m_loggedWriteError = error;
}

void GameDataHandler::CollectPendingWrite()
{
    if (!m_pending)
        return;
    if (FileWriteQueue* queue = Engine::HasCurrent() ? Engine::Current().GetSubsystem<FileWriteQueue>() : nullptr)
        queue->Wait();
    const std::shared_ptr<PendingWrite> pending = std::exchange(m_pending, nullptr);
    NoteWrite(pending->path, pending->error.empty() ? pending->backupError : pending->error);
    m_lastWriteError = pending->error;
}

void GameDataHandler::CheckInItSave()
{
    if (!GameData)
        return;
    ::GameData& data = *GameData;
    std::vector<std::int32_t>& bikes = data.bikes ? *data.bikes : data.bikes.emplace();
    if (bikes.size() != kBikeCount)
        PadWithZeros(bikes, kBikeCount);
    if (data.totLvlsPlayed == 0)
        data.totLvlsPlayed = 1;
    if (bikes[0] == 0) {
        bikes[0] = 1;
        data.NoteListEntrySet("bikes");
    }
    std::vector<std::int32_t>& stars = data.winstarsInLvl ? *data.winstarsInLvl : data.winstarsInLvl.emplace();
    if (stars.size() != kCareerLevelCount)
        PadWithZeros(stars, kCareerLevelCount);
    // A bike number the garage does not have rides the first owned bike instead (bike 0 is
    // owned by now, so there always is one).
    if (data.selectedbike < 0 || data.selectedbike >= static_cast<std::int32_t>(kBikeCount)) {
        for (std::size_t i = 0; i < kBikeCount; ++i) {
            if (bikes[i] != 0) {
                data.selectedbike = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    SetLocalData(GameConstants_Quorvel::LocalGameDataPath(), data);
}

GameDataHandler::Progress GameDataHandler::Progress::Of(const ::GameData& data)
{
    return Progress{data.myGameCoins, data.bikes, data.selectedbike, data.totLvlsPlayed, data.winstarsInLvl};
}

bool GameDataHandler::Progress::Matches(const ::GameData& data) const
{
    return coins == data.myGameCoins && selectedbike == data.selectedbike && levels == data.totLvlsPlayed &&
           bikes == data.bikes && stars == data.winstarsInLvl;
}

// ---- engine hooks -----------------------------------------------------------------------------

void GameDataHandler::Awake()
{
    Instance = this;
}

void GameDataHandler::OnEnable()
{
    if (m_loadedOnEnable)
        return;
    m_loadedOnEnable = true;
    NoInternetLoadGameData();
}

void GameDataHandler::LateUpdate()
{
    CollectPendingWrite();
    if (!GameData || savesHeld())
        return;
    if (m_savedProgress && m_savedProgress->Matches(*GameData))
        return;
    const std::string path = GameConstants_Quorvel::LocalGameDataPath();
    FileWriteQueue* queue = Engine::HasCurrent() ? Engine::Current().GetSubsystem<FileWriteQueue>() : nullptr;
    if (!queue || !MayWrite(path)) {
        SetLocalData(path, *GameData);
        return;
    }
    // Encoded here, written and flushed on the worker; the end of the frame waits for it.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(GameDataFile::Encode(*GameData));
    auto pending = std::make_shared<PendingWrite>();
    pending->path = path;
    queue->Run([pending, bytes] {
        if (bytes->empty()) {
            pending->error = "the record could not be encoded";
            return;
        }
        pending->error = WriteBytes(pending->path, *bytes).error;
        if (pending->error.empty())
            pending->backupError = WriteBytes(pending->path + std::string(kBackupSuffix), *bytes).error;
    });
    m_pending = std::move(pending);
    m_savedProgress = Progress::Of(*GameData);
}

void GameDataHandler::OnApplicationPause(bool paused)
{
    if (paused)
        SaveToLocalPath();
}

void GameDataHandler::OnApplicationQuit()
{
    SaveToLocalPath();
}

void GameDataHandler::OnDestroy()
{
    CollectPendingWrite();
    if (Instance == this)
        Instance = nullptr;
}

void GameDataHandler::SaveToLocalPath()
{
    if (GameData)
        SetLocalData(GameConstants_Quorvel::LocalGameDataPath(), *GameData);
}
