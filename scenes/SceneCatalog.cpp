#include "scenes/SceneCatalog.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"

void SceneCatalog::RegisterAll(SceneLoader& loader)
{
    loader.AddToBuild(0, "BootScene", [](Scene&) { GameObject::Create("Boot"); });
}
