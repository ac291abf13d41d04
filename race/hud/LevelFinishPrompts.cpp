/*
 * Waits out the page's entry and any pop-up opened from it, then asks for a rating or a share
 * after a career level finished in place 1 to 3. Sharing is offered only when no rate pop-up is
 * showing.
 */
#include "race/hud/LevelFinishPrompts.h"

#include "game/DontDestoryV.h"
#include "game/ServiceCalls.h"
#include "platform/core/GameObject.h"
#include "race/MyGamemanagermy.h"
#include "race/progress/RankManager.h"
#include "race/replay/ReplayPlayer.h"
#include "services/social/RatePopHandler.h"

namespace {

// The places that win a career level.
constexpr int kLastWinningPlace = 3;

} // namespace

void LevelFinishPrompts::OnEnable()
{
    StartCoroutine(PromptAfterEntry());
}

Routine LevelFinishPrompts::PromptAfterEntry()
{
    co_await WaitForSeconds{kAfterPageEntrySeconds};
    co_await WaitWhile{[this] {
        const GameObject* other = openedFromPage.Get();
        return other && other->activeSelf();
    }};
    const MyGamemanagermy* manager = MyGamemanagermy::_inst;
    const bool career = manager && !manager->isQuickrace && !manager->isfreeRide;
    const int place = RankManager::playerFinalRank;
    // The rank is read only after the waits; a value below 1 counts as no win.
    if (ReplayPlayer::current || !career || place < 1 || place > kLastWinningPlace)
        co_return;
    // currentLevel counts from 0, prompts from 1.
    Prompt(DontDestoryV::currentLevel + 1);
}

void LevelFinishPrompts::Prompt(int levelNumber)
{
    RatePopHandler* rate = RatePopHandler::Instance;
    if (rate) {
        rate->ShowRatePopUp(levelNumber);
        if (rate->IsShown())
            return;
    }
    ServiceCalls::ShowSharePopUp(levelNumber);
}
