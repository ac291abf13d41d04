#include "services/promo/ExitGamePage.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RawImage.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/hub/StackManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/promo/PromoMedia.h"

namespace {

StackManager* Stack()
{
    return QuorvelLibHandler_Quorvel::Instance ? QuorvelLibHandler_Quorvel::Instance->StackManager : nullptr;
}

} // namespace

void ExitGamePage::Awake()
{
    callMethod.MethodType = MethodType::NONPARAMETERIZED;
    callMethod.pageName = kStackEntry;
    Handle<ExitGamePage> self(this);
    callMethod.fun = [self] {
        if (ExitGamePage* page = self.Get())
            page->cancleQuit();
    };
}

void ExitGamePage::OnEnable()
{
    // The picture may have arrived after the page was made: it is looked for at each opening.
    ShowPicture();
    if (StackManager* stack = Stack())
        stack->Push(callMethod);
}

void ExitGamePage::OnDisable()
{
    // Hidden some other way than by cancleQuit (its scene going): its way back goes too.
    StackManager* stack = Stack();
    if (stack && stack->Top() && stack->Top()->pageName == kStackEntry)
        stack->Pop();
}

void ExitGamePage::Show()
{
    gameObject()->SetActive(true);
}

bool ExitGamePage::ShowIfConfigured()
{
    const PluginManager* hub = PluginManager::Instance;
    const ServerDataHandler* config = ServerDataHandler::Instance;
    ExitGamePage* page = Current();
    if (!page || !hub || !hub->isInternetAvailable || !config || config->BaseData.exitPageAdType != 2)
        return false;
    page->Show();
    return true;
}

void ExitGamePage::ShowPicture()
{
    if (!exitTexture)
        return;
    const std::string file = PluginManager::Instance ? PluginManager::Instance->gameExitTexture : std::string();
    const bool usable = !file.empty() && PromoMedia::CheckPictureHeader(file).empty();
    exitTexture->texture = usable ? TextureRef{.name = file} : TextureRef{};
    exitTexture->gameObject()->SetActive(usable);
}

void ExitGamePage::onExitPage()
{
    Application::Quit();
}

void ExitGamePage::cancleQuit()
{
    StackManager* stack = Stack();
    if (stack && stack->Top() && stack->Top()->pageName == kStackEntry)
        stack->Pop();
    gameObject()->SetActive(false);
}

void ExitGamePage::openExitgameURL()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->BaseData.ExitGame || !config->BaseData.ExitGame->gamePackage)
        return;
    const std::string& package = *config->BaseData.ExitGame->gamePackage;
    if (!QuorvelLibHandler_Quorvel::IsStoreName(package)) {
        Debug::LogWarning("House ads: the exit page's package is not a store name: " + package);
        return;
    }
    Application::OpenURL(std::string(PluginManager::kStoreDetails) + package);
}
