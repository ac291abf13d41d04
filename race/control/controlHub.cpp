/*
 * Announces falls and respawns and shows the race's pop-ups. A sound manager, listener or pop-up
 * that is absent is skipped, so these calls also work in a scene without them.
 */
#include "race/control/controlHub.h"

#include "game/SoundManager.h"
#include "platform/core/GameObject.h"

void controlHub::OnHurt()
{
    if (SoundManager* sound = SoundManager::RaceSounds())
        sound->PlayHurtSound();
    if (HurtClipEvent.listenerCount() > 0)
        HurtClipEvent.Invoke();
}

void controlHub::OnRespawn()
{
    if (SoundManager* sound = SoundManager::RaceSounds())
        sound->PlayRespawnSound();
    if (RespawnEvent.listenerCount() > 0)
        RespawnEvent.Invoke();
}

void controlHub::LevelFailed()
{
    if (GameObject* popup = LevelFailedPopUp.Get())
        popup->SetActive(true);
}

void controlHub::ShowVideoWatchPopUp()
{
    // A late request must not cover the finish with a video offer.
    if (isLevelCompleted)
        return;
    if (GameObject* popup = watchVideoPopUp.Get())
        popup->SetActive(true);
}

// Searches by name on every call, so keep the result, and check it for null.
controlHub* controlHub::Find()
{
    GameObject* scenario = GameObject::Find("gameScenario");
    return scenario ? scenario->GetComponent<controlHub>() : nullptr;
}
