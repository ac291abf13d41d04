/*
 * Switches its own object off when a collider tagged "myplayer" enters it.
 */
#include "race/progress/AdTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void AdTrigger::OnTriggerEnter(Collider& other)
{
    if (other.gameObject()->CompareTag("myplayer"))
        gameObject()->SetActive(false);
}
