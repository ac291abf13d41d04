/*
 * Adds a Dummy to its own object if PluginManager::Instance is set at Start.
 */
#include "scenes/BaseSceneWayOn.h"

#include "menu/Dummy.h"
#include "platform/core/GameObject.h"
#include "services/hub/PluginManager.h"

void BaseSceneWayOn::Start()
{
    if (PluginManager::Instance)
        gameObject()->AddComponent<Dummy>();
}
