#include "data/GameDataHandler.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataFile.h"
#include "platform/core/Debug.h"

#include <filesystem>
#include <system_error>

namespace {

// Appends zeros up to count entries; a longer list is kept as it is.
void PadWithZeros(std::vector<std::int32_t>& list, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= list.size())
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), 0);
    }
}

} // namespace

void GameDataHandler::NoInternetLoadGameData()
{
    const std::string path = GameConstants_Quorvel::LocalGameDataPath();
    const std::string text = getLocalGameData(path);
    std::optional<::GameData> stored = text.empty() ? std::nullopt : ::GameData::FromJson(text);
    if (!stored) {
        InitGameData();
        SetLocalData(path, *GameData);
        return;
    }
    GameData = std::move(stored);
    CheckInItSave();
}

std::string GameDataHandler::getLocalGameData(const std::string& filepath) const
{
    std::error_code error;
    if (!std::filesystem::exists(filepath, error))
        return {};
    NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(filepath);
    NrbfResult<::GameData> record = bytes ? GameDataFile::Decode(*bytes) : NrbfResult<::GameData>(bytes.Error());
    if (!record) {
        Debug::LogWarning("GameData: " + filepath + " is not a readable record (" + record.Error().message + ")");
        return {};
    }
    return ::GameData::ToJson(*record);
}

void GameDataHandler::InitGameData()
{
    GameData.emplace();
}

bool GameDataHandler::SetLocalData(const std::string& filePath, const ::GameData& gameData)
{
    if (!GameData)
        return false;
    if (savesHeld)
        return true;
    if (!GameDataFile::Write(filePath, gameData)) {
        Debug::LogError("GameData: could not write " + filePath);
        return false;
    }
    return true;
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
    SetLocalData(GameConstants_Quorvel::LocalGameDataPath(), data);
}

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
    if (Instance == this)
        Instance = nullptr;
}

void GameDataHandler::SaveToLocalPath()
{
    if (GameData)
        SetLocalData(GameConstants_Quorvel::LocalGameDataPath(), *GameData);
}
