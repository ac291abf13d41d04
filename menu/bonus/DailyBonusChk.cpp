/*
 * Asks once, at the start, whether the bonus is due, by the due day index first and the hours
 * since the last claim second, and activates the panel object.
 */
#include "menu/bonus/DailyBonusChk.h"

#include "menu/bonus/DailyBonus.h"
#include "platform/core/GameObject.h"

bool DailyBonusChk::IsDue() const
{
    if (DailyBonus::DueDay() == 0)
        return true;
    const DailyBonus* bonus = DailyBonusObj ? DailyBonusObj->GetComponent<DailyBonus>() : nullptr;
    return bonus && bonus->GetTimer() >= DailyBonus::kWaitHours;
}

void DailyBonusChk::Start()
{
    instance = this;
    if (DailyBonusObj && IsDue())
        DailyBonusObj->SetActive(true);
}

void DailyBonusChk::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}
