#include "scenes/BootLoader.h"

#include "data/GameDataHandler.h"
#include "platform/core/SceneLoader.h"

void BootLoader::Start()
{
    // The record is loaded again before the game goes on, as the service hub's connectivity answer
    // does: a first start's fresh record is normalised by this second load.
    if (GameDataHandler::Instance)
        GameDataHandler::Instance->NoInternetLoadGameData();
    SceneManager::LoadScene(nextScene);
}
