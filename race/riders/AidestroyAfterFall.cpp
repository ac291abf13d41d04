/*
 * Switches the whole rider object off when its trigger meets something tagged "wall".
 */
#include "race/riders/AidestroyAfterFall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void AidestroyAfterFall::OnTriggerEnter(Collider& other)
{
    if (other.gameObject()->CompareTag("wall"))
        gameObject()->SetActive(false);
}
