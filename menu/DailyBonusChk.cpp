/*
 * Shows the daily bonus object at the menu's start when a bonus is due.
 */
#include "menu/DailyBonusChk.h"

#include "menu/DailyBonus.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"

bool DailyBonusChk::IsDue() const
{
    // A claim entry of 0 or none at all is due at once, without asking the timer.
    if (Preferences::GetInt(DailyBonus::kClaimKey, 0) == 0)
        return true;
    const DailyBonus* bonus = DailyBonusObj ? DailyBonusObj->GetComponent<DailyBonus>() : nullptr;
    // Without a DailyBonus component nothing is due.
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
