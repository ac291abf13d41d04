/*
 * Registers the game's scenes with the loader, pairing each build index and name with a function
 * that fills the scene. Service settings reach the scenes through these functions, each of which
 * captures what its scene needs. The race scenes are registered by RaceSceneBuilder from the
 * levels folder under the data path.
 */
#include "scenes/SceneCatalog.h"

#include "menu/MenuManagermy.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "scenes/menu/FriendsSceneBuilder.h"
#include "scenes/menu/MenuSceneBuilder.h"
#include "scenes/race/RaceSceneBuilder.h"
#include "scenes/start/BaseSceneBuilder.h"
#include "scenes/start/BootSceneBuilder.h"
#include "scenes/start/LoginSceneBuilder.h"
#include "scenes/start/SplashScreen.h"
#include "services/promo/Dummy.h"

void SceneCatalog::RegisterAll(SceneLoader& loader, const Options& options)
{
    // Options are captured by value, so the builder can run after RegisterAll has returned and the
    // caller's options are gone.
    loader.AddToBuild(kBootScene, "BootScene",
                      [options](Scene& scene) { BootSceneBuilder::Build(scene, options.services, options.nextScene); });
    loader.AddToBuild(kBaseScene, "BaseScene", [](Scene& scene) { BaseSceneBuilder::Build(scene); });
    loader.AddToBuild(kHandOverScene, kHandOverSceneName,
                      [](Scene&) {
                          SplashScreen::Build();
                          GameObject::Create("Dummy")->AddComponent<Dummy>();
                      });
    loader.AddToBuild(kMenuScene, "MenuScene", [privacy = options.services.privacyPolicyUrl](Scene& scene) {
        MenuSceneBuilder::Build(scene);
        // The address can be set only after Build has created the menu. The search includes
        // inactive objects, so a menu that starts hidden gets it as well.
        for (GameObject* root : scene.GetRootGameObjects())
            if (MenuManagermy* menu = root->GetComponentInChildren<MenuManagermy>(true))
                menu->privacyPolicyUrl = privacy;
    });
    loader.AddToBuild(kLoginScene, kLoginSceneName,
                      [social = options.services.social](Scene& scene) { LoginSceneBuilder::Build(scene, social); });
    loader.AddToBuild(kFriendsScene, kFriendsSceneName,
                      [social = options.services.social](Scene& scene) { FriendsSceneBuilder::Build(scene, social); });
    RaceSceneBuilder::RegisterAll(loader, std::filesystem::path(Application::dataPath()) / "levels");
}
