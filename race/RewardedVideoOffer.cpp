/*
 * Polls every frame whether a rewarded video is ready and writes the offer text only when the
 * wording changes.
 */
#include "race/RewardedVideoOffer.h"

#include "platform/ui/Text.h"
#include "race/ServiceCalls.h"

void RewardedVideoOffer::Update()
{
    if (!offerText)
        return;
    const std::string& wanted =
        ServiceCalls::IsRewardedVideoReady() ? readyText : std::string(ServiceCalls::kNetworkNotAvailable);
    if (offerText->text != wanted)
        offerText->text = wanted;
}
