#include "services/promo/DownloadMiniGamesTask.h"

#include "data/GameDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "services/hub/CommonData.h"
#include "services/hub/ServerDataHandler.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/QuorvelAdHandler_Quorvel.h"
#include "services/promo/SliderMenuAdHandler.h"

#include <filesystem>

namespace {

bool Reachable()
{
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void IconArrived()
{
    ++DownloadMiniGamesTask::count;
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->CommonData.MiniMoreGames || !config->CommonData.MiniMoreGames->miniGamesPkg)
        return;
    const ::MiniMoreGames& games = *config->CommonData.MiniMoreGames;
    if (DownloadMiniGamesTask::count != static_cast<int>(games.miniGamesPkg->size()))
        return;
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData) {
        GameDataHandler::Instance->GameData->miniMoregames = *games.miniGamesPkg;
        GameDataHandler::Instance->GameData->miniMoregamesVersion = games.version;
    }
    // A menu that is already up shows its icon as soon as the pass is complete.
    if (SliderMenuAdHandler::Instance)
        SliderMenuAdHandler::Instance->ShowMenuAdIcon();
}

} // namespace

bool DownloadMiniGamesTask::FilesPresent(std::size_t games)
{
    std::error_code ec;
    for (std::size_t i = 0; i < games; ++i) {
        const int at = static_cast<int>(i);
        if (!std::filesystem::is_regular_file(PromoMedia::DataFile(PictureFile(at)), ec) ||
            !std::filesystem::is_regular_file(PromoMedia::DataFile(IconFile(at)), ec))
            return false;
    }
    return true;
}

std::string DownloadMiniGamesTask::ShortName(const std::string& package)
{
    const std::size_t dot = package.rfind('.');
    return dot == std::string::npos ? package : package.substr(dot + 1);
}

DownloadMiniGamesTask::DownloadMiniGamesTask(Component& owner, std::string pictureLink, std::string iconLink,
                                             std::string package, int index)
    : link(std::move(pictureLink)), icon(std::move(iconLink)), pkg(std::move(package)), fileIndex(index)
{
    if (!Reachable())
        return;
    const std::string iconSource = icon;
    const int at = fileIndex;
    owner.StartCoroutine(PromoMedia::DownloadPicture(
        link, PromoMedia::DataFile(PictureFile(fileIndex)), [iconSource, at](bool placed) {
            // The downloader lives for the run; the icon follows the picture on its routines.
            QuorvelAdHandler_Quorvel* downloader = QuorvelAdHandler_Quorvel::Instance;
            if (!placed || !downloader || !Reachable())
                return;
            downloader->StartCoroutine(PromoMedia::DownloadPicture(iconSource, PromoMedia::DataFile(IconFile(at)),
                                                              [](bool iconPlaced) {
                                                                  if (iconPlaced)
                                                                      IconArrived();
                                                              }));
        }));
}
