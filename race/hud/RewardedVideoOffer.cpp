#include "race/hud/RewardedVideoOffer.h"

#include "game/ServiceCalls.h"
#include "platform/ui/Text.h"

void RewardedVideoOffer::Update()
{
    if (!offerText)
        return;
    // Offline nothing can load; online the next video may still be on its way, and after an
    // early close the player learns why the last one paid nothing.
    std::string_view wanted = ServiceCalls::kNetworkNotAvailable;
    if (ServiceCalls::IsRewardedVideoReady())
        wanted = readyText;
    else if (ServiceCalls::IsOnline())
        wanted = ServiceCalls::LastVideoClosedEarly() ? ServiceCalls::kWatchToTheEnd : ServiceCalls::kNoVideoAvailable;
    if (offerText->text != wanted)
        offerText->text = wanted;
}
