/*
 * Each button passes its request to the hub, logs the click and hides the pop-up; without a hub
 * the request is skipped, but the pop-up still closes.
 */
#include "services/social/ShareAndRateV.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "services/hub/PluginManager.h"

#include <string>

void ShareAndRateV::ShareClick()
{
    if (PluginManager::Instance)
        PluginManager::Instance->NativeShare(NativeShare::FACEBOOK);
    Debug::LogError(std::string(kShareLog));
    ClosePop();
}

void ShareAndRateV::RateClick()
{
    if (PluginManager::Instance)
        PluginManager::Instance->RateUS();
    Debug::LogError(std::string(kRateLog));
    ClosePop();
}

void ShareAndRateV::ClosePop()
{
    gameObject()->SetActive(false);
}
