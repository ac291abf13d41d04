/*
 * Decides whether the rate pop-up may open and activates its object. The configuration and the
 * player record are read afresh on each call, so a change in either counts from the next call on.
 */
#include "services/social/RatePopHandler.h"

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "services/hub/ServerDataHandler.h"

#include <algorithm>

void RatePopHandler::Awake()
{
    Instance = this;
}

void RatePopHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

bool RatePopHandler::IsShown() const
{
    return RatePopObj && RatePopObj->activeSelf();
}

void RatePopHandler::ShowRatePopUp(int levelNumber)
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !RatePopObj)
        return;
    const ::RatePopUp& prompt = config->BaseData.RatePopUp;
    // An absent list matches no level. With a list of 3 and 8, level 8 passes and level 5 does
    // not.
    const bool listed = prompt.levelNumbers &&
                        std::find(prompt.levelNumbers->begin(), prompt.levelNumbers->end(), levelNumber) !=
                            prompt.levelNumbers->end();
    const GameDataHandler* owner = GameDataHandler::Instance;
    // A missing player record gives false, so the prompt stays closed until one exists.
    const bool notRated = owner && owner->GameData && !owner->GameData->isRated;
    if (prompt.isEnabled && listed && notRated && !IsShown())
        RatePopObj->SetActive(true);
}
