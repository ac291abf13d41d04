#include "race/hud/RewardedVideoOffer.h"

#include "game/ServiceCalls.h"
#include "platform/ui/Text.h"

void RewardedVideoOffer::Update()
{
    if (!offerText)
        return;
    const std::string& wanted =
        ServiceCalls::IsRewardedVideoReady() ? readyText : std::string(ServiceCalls::kNetworkNotAvailable);
    if (offerText->text != wanted)
        offerText->text = wanted;
}
