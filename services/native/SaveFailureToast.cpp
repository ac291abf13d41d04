#include "services/native/SaveFailureToast.h"

#include "data/GameDataHandler.h"
#include "services/hub/PluginManager.h"

void SaveFailureToast::Update()
{
    const GameDataHandler* record = GameDataHandler::Instance;
    const std::string reason = record ? record->lastWriteError() : std::string();
    if (reason == m_told)
        return;
    if (!reason.empty()) {
        if (!PluginManager::Instance)
            return;  // told once there is a hub to show the toast
        PluginManager::Instance->ShowToast(std::string(kMessage));
    }
    m_told = reason;
}
