#pragma once
// Ends the open race as a player crossing the line would: the player's tracker ("YOU") meets the
// scene's finish line (tagged "FinishLine", switched on for it). False when the scene has no
// player, no finish line or no tracker.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "race/progress/TrackPointmy.h"
#include "tests/support/EngineHarness.h"

inline bool CrossTheFinishLine(EngineHarness& game)
{
    GameObject* you = GameObject::Find("YOU");
    GameObject* finish = nullptr;
    for (GameObject* root : game.scenes().activeScene().GetRootGameObjects())
        if (root->CompareTag("FinishLine"))
            finish = root;
    if (!you || !finish)
        return false;
    finish->SetActive(true);
    TrackPointmy* tracker = you->GetComponent<TrackPointmy>();
    Collider* line = finish->GetComponent<Collider>();
    if (!tracker || !line)
        return false;
    tracker->OnTriggerEnter(*line);
    return true;
}
