/*
 * Keeps the joined path in function statics shared by all callers, rebuilding it only when the
 * data folder has changed.
 */
#include "data/GameConstants_Quorvel.h"

#include "platform/core/Application.h"

std::string GameConstants_Quorvel::LocalGameDataPath()
{
    static std::string computedFor;
    static std::string path;
    const std::string dataFolder = Application::persistentDataPath();
    if (path.empty() || dataFolder != computedFor) {
        computedFor = dataFolder;
        path = dataFolder + "/GameData.dat";
    }
    return path;
}
