/*
 * Turns the saved career record and the per-level scene lists into what the menu shows: lit stars
 * on the level rows, and the reward, lap and racer labels of the chosen level. The lists are
 * filled in the scene and may differ in length, so each index is checked against the list it
 * reads.
 */
#include "game/RewardManager.h"

#include "data/GameDataHandler.h"
#include "game/CountText.h"
#include "game/DontDestoryV.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

void RewardManager::Awake()
{
    inst = this;
}

void RewardManager::OnDestroy()
{
    if (inst == this)
        inst = nullptr;
}

void RewardManager::MenuStarssystem()
{
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData)
        return;
    const GameData& record = *GameDataHandler::Instance->GameData;
    if (record.totLvlsPlayed <= 0 || !record.winstarsInLvl)
        return;
    // After the last level is won the count is one more than the levels there are.
    const std::size_t unlocked = std::min(static_cast<std::size_t>(record.totLvlsPlayed), record.winstarsInLvl->size());
    // With 3 saved entries and a count of 4, the smaller number wins and 3 are copied; the
    // iterator never passes the end.
    starstoGet.assign(record.winstarsInLvl->begin(), record.winstarsInLvl->begin() + static_cast<std::ptrdiff_t>(unlocked));
    for (std::size_t i = 0; i < unlocked && i < winstars.size(); ++i) {
        const std::vector<GameObject*>& row = winstars[i].ActiveStars;
        // A negative count is raised to 0 before the cast, since -1 as an unsigned size would
        // light the whole row.
        const std::size_t earned = static_cast<std::size_t>(Mathf::Max(starstoGet[i], 0));
        for (std::size_t s = 0; s < earned && s < row.size(); ++s)
            if (row[s])
                row[s]->SetActive(true);
    }
}

void RewardManager::LvlRewardInfo()
{
    const int c = DontDestoryV::currentLevel;
    if (c < 0 || c >= static_cast<int>(levelRewards.size()))
        return;
    const std::size_t level = static_cast<std::size_t>(c);
    const std::vector<std::int32_t>& r = levelRewards[level].LvlRewrsa;
    for (std::size_t i = 0; i < r.size() && i < txt_lvlrewards.size(); ++i)
        if (txt_lvlrewards[i])
            txt_lvlrewards[i]->text = std::to_string(r[i]);
    // First place is taken as the highest reward; the list is not searched for its maximum.
    if (txt_maxReward && !r.empty())
        txt_maxReward->text = std::to_string(r[0]);
    // Laps and racers are checked apart from the rewards, so a short list leaves just its own
    // label unchanged.
    if (txt_totalLaps && level < totalLpas.size())
        txt_totalLaps->text = CountText(totalLpas[level], "LAP", "LAPS");
    if (txt_totalRacers && level < totalracers.size())
        txt_totalRacers->text = CountText(totalracers[level], "RACER", "RACERS");
}
