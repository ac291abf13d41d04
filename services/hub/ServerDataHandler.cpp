/*
 * Turns the downloaded or packed document into the configuration the ad slots read. LoadServerData
 * is the driver: it parses into a local value, moves that into the member once it is complete,
 * then overwrites the advertising fields and calls the hub. If both sources fail, the values
 * already in the member stay and the remaining steps still run.
 */
#include "services/hub/ServerDataHandler.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/net/WebRequest.h"
#include "services/hub/PluginManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The local adjustment: back-up rotation over four entries of the one ad source with an adapter,
// and every banner kind allowed.
constexpr int kBackupRotationCount = 2;
// Must stay above the rotation count for back-ups to exist: of indexes 0 to 3, the rotation
// alternates between 0 and 1, while 2 and 3 are reached by the next-source step.
constexpr std::size_t kAdjustedSourceCount = 4;

} // namespace

void ServerDataHandler::Awake()
{
    Instance = this;
}

void ServerDataHandler::OnDestroy()
{
    // A newer instance may have registered itself already; its pointer must survive this one's
    // end.
    if (Instance == this)
        Instance = nullptr;
}

std::optional<BaseData> ServerDataHandler::ParseDocument(std::string_view text, std::string& error)
{
    JsonReadResult<::BaseData> parsed = JsonUtility::FromJson<::BaseData>(text);
    if (!parsed) {
        error = parsed.error;
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Overrides whatever the document says about these fields. The others, such as AdsDelay and
// isalterAds, keep the document's values.
void ServerDataHandler::ApplyLocalAdjustment(::BaseData& data)
{
    data.InterstitialAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
    data.RewardedAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
    data.BackupRotationalInterstitialAdsCount = kBackupRotationCount;
    data.BackupRotationalRewardedAdsCount = kBackupRotationCount;
    data.InterstitialAds = std::vector<ADS>(kAdjustedSourceCount, ADS::ADMOB);
    data.RewardVideoAds = std::vector<ADS>(kAdjustedSourceCount, ADS::ADMOB);
    data.isBannerAdAvailable = true;
    data.isMiniBannerAdAvailable = true;
    data.isAdaptiveBannerAdAvailable = true;
}

bool ServerDataHandler::ReadPackedCopy(std::string& text, std::string& error) const
{
    const std::filesystem::path file = std::filesystem::path(Application::dataPath()) / (BaseDataFileName + ".txt");
    std::ifstream in(file, std::ios::binary);
    // With an empty name the path would end in a bare ".txt", so it is refused even if such a file
    // opens.
    if (BaseDataFileName.empty() || !in) {
        error = "cannot read the packed configuration " + file.string();
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

Routine ServerDataHandler::LoadServerData()
{
    const std::string url = PluginManager::Instance ? PluginManager::Instance->BaseDataURL : std::string();
    std::shared_ptr<WebRequest> request = WebRequest::Get(url, {.timeoutSeconds = kRequestLimitSeconds, .maxBytes = kDocumentMaxBytes});
    co_await request;

    // An error status counts as no answer: its body is the server's error page, not the document.
    std::string error;
    // The member BaseData hides the type of the same name inside the class, hence the leading
    // colons.
    std::optional<::BaseData> document;
    if (request->succeeded())
        document = ParseDocument(request->text(), error);
    else
        error = request->error();
    // Comes after the request's text and error have been read.
    request->Dispose();
    if (!document) {
        Debug::LogError("Configuration download failed: " + error + "; reading the packed copy");
        std::string text;
        if (ReadPackedCopy(text, error))
            document = ParseDocument(text, error);
        if (!document)
            Debug::LogError("Packed configuration unreadable: " + error);
    }
    if (document)
        BaseData = std::move(*document);

    co_await NextFrame{};
    // Runs after the document is in place, so the document cannot undo it, and on the failure path
    // too.
    ApplyLocalAdjustment(BaseData);
    // Set before the hub is told, so code called from there already sees the final data and the
    // flag. The hub is looked up again because it may have gone during the waits.
    isInitilized = true;
    if (PluginManager::Instance)
        PluginManager::Instance->OnServerDataLoaded();
}
