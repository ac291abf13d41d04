#include "scenes/SceneCatalog.h"

#include "data/GameDataHandler.h"
#include "menu/Dummy.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "scenes/BootLoader.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/RaceSceneBuilder.h"

void SceneCatalog::RegisterAll(SceneLoader& loader, const Options& options)
{
    loader.AddToBuild(kBootScene, "BootScene", [next = options.nextScene](Scene&) {
        // The owner of the player's record lives for the whole run.
        GameObject* data = GameObject::Create("GameDataHandler");
        data->AddComponent<GameDataHandler>();
        Component::DontDestroyOnLoad(data);
        GameObject::Create("Boot")->AddComponent<BootLoader>()->nextScene = next;
    });
    loader.AddToBuild(kBaseScene, "BaseScene", [](Scene&) {});
    loader.AddToBuild(kHandOverScene, kHandOverSceneName,
                      [](Scene&) { GameObject::Create("Dummy")->AddComponent<Dummy>(); });
    loader.AddToBuild(kMenuScene, "MenuScene", MenuSceneBuilder::Build);
    RaceSceneBuilder::RegisterAll(loader, std::filesystem::path(Application::dataPath()) / "levels");
}
