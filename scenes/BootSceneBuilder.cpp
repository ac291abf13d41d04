#include "scenes/BootSceneBuilder.h"

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SplashScreen.h"
#include "scenes/UiStyle.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/hub/StackManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/InternetHandler.h"
#include "services/native/MainThread.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/native/ToastPopupScript.h"

namespace {

// The toast canvas draws above the game's canvases and below the native library's windows.
constexpr int kToastSortingOrder = 900;
constexpr Color kToastColor = Color::FromBytes(72, 80, 112, 250);

GameObject* BuildToastPanel()
{
    Canvas* canvas = DefaultControls::CreateCanvas("ToastCanvas", {1280.0f, 720.0f}, kToastSortingOrder);
    Image* panel = DefaultControls::CreateImage("ToastPopUp", canvas->transform(), {720, 90}, kToastColor);
    panel->raycastTarget = false;
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, ToastPopupScript::kHiddenY});
    Text* text = DefaultControls::CreateText("ToastText", panel->transform(), "", {680, 80});
    text->fontSize = UiStyle::kBodySize;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = UiStyle::kText;
    text->raycastTarget = false;
    panel->gameObject()->AddComponent<ToastPopupScript>();
    return panel->gameObject();
}

} // namespace

void BootSceneBuilder::Build(Scene&, const ServiceSettings& services, const std::string& nextScene)
{
    // The window shows the game from its first frame while the hub starts up.
    SplashScreen::Build();

    // The owner of the player's record lives for the whole run.
    GameObject* data = GameObject::Create("GameDataHandler");
    data->AddComponent<GameDataHandler>();
    Component::DontDestroyOnLoad(data);

    GameObject* toast = BuildToastPanel();

    // The native library sends its answers to this object's name. The bridge comes before the
    // stack, which registers with it when it is created.
    GameObject* hubObject = GameObject::Create("PluginManager");
    auto* bridge = hubObject->AddComponent<QuorvelLibHandler_Quorvel>();
    bridge->storeWebPrefix = services.storeWebPrefix;
    bridge->notificationLargeIcon = services.notificationLargeIcon;
    bridge->notificationSmallIcon = services.notificationSmallIcon;
    hubObject->AddComponent<StackManager>();
    hubObject->AddComponent<BridgeManager_Quorvel>();
    hubObject->AddComponent<MainThread>();
    hubObject->AddComponent<InternetHandler>()->probeUrl = services.probeUrl;
    auto* config = hubObject->AddComponent<ServerDataHandler>();
    config->BaseData = services.baseData;
    config->CommonData = services.commonData;
    config->BaseDataFileName = services.baseDataFileName;
    auto* hub = hubObject->AddComponent<PluginManager>();
    hub->BaseDataURL = services.baseDataUrl;
    hub->CommonDataURL = services.commonDataUrl;
    hub->timeUrl = services.timeUrl;
    hub->isPotraitGame = services.isPotraitGame;
    hub->NextScene = nextScene;
    hub->toastPopUp = toast;
}
