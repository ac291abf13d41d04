/*
 * Turns a press of the store button into a store link: the carousel's page number picks the
 * package from the slider handler's pkgs, and it is opened only if it passes the store-name test.
 */
#include "services/promo/SliderView_Item_quorvel.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "services/hub/PluginManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/promo/SliderMenuAdHandler.h"
#include "services/promo/SliderView_Quorvel.h"

void SliderView_Item_quorvel::DownloadNow()
{
    const SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance;
    const SliderView_Quorvel* carousel = SliderView_Quorvel::Instance;
    // ShowingItem belongs to the carousel and pkgs to the handler, so the number is checked
    // against the list before use; an empty list fails here too.
    if (!handler || !carousel || carousel->ShowingItem < 0 ||
        carousel->ShowingItem >= static_cast<int>(handler->pkgs.size()))
        return;
    const std::string& package = handler->pkgs[static_cast<std::size_t>(carousel->ShowingItem)];
    // The package comes from the downloaded configuration: it only becomes a link as a plain name.
    if (!QuorvelLibHandler_Quorvel::IsStoreName(package)) {
        Debug::LogWarning("House ads: the more-games package is not a store name: " + package);
        return;
    }
    Application::OpenURL(std::string(PluginManager::kStoreDetails) + package);
}
