/*
 * Holds the race while the pop-up is enabled and passes retry and home to the game manager by
 * name. Both then deactivate the pop-up, and OnDisable releases the hold.
 */
#include "race/hud/LevelFailEvents.h"

#include "game/ServiceCalls.h"
#include "platform/core/GameObject.h"
#include "race/MyGamemanagermy.h"
#include "race/hud/Tween_LCmy.h"

void LevelFailEvents::OnEnable()
{
    if (gameObject()->activeInHierarchy())
        m_hold.Hold();
    if (Tween_LCmy* tweens = Tween_LCmy::myScript) {
        // Comes first, because it finds and hides the buttons that LFBtn_In then scales up.
        tweens->PrepareLevelFailedButtons(*transform());
        tweens->LFBtn_In();
    }
}

void LevelFailEvents::OnDisable()
{
    m_hold.Release();
}

void LevelFailEvents::LFRetray()
{
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->ButtonClickInGame("restart");
    gameObject()->SetActive(false);
}

void LevelFailEvents::LFHome()
{
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->ButtonClickInGame("lvlFinishToHome");
    gameObject()->SetActive(false);
}

void LevelFailEvents::LfMoreGames()
{
    ServiceCalls::MoreGames();
}
