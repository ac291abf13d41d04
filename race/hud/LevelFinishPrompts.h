#pragma once
// Where the game asks to be rated or shared: on the level-finish page of a career level won
// among the first three, once the page's buttons have made their entry. The level's number
// (1 for the first career level) picks the prompt: the rate pop-up at the configured rating
// levels, otherwise the hub's native share dialog at the configured sharing levels. A race
// watched again asks nothing. Sits on the level-finish page, which is activated at the finish.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameObject;

class LevelFinishPrompts : public Component {
public:
    // Seconds from the page's opening until the prompt: the last of its buttons has arrived.
    static constexpr float kAfterPageEntrySeconds = 3.6f;

    // scene data: a pop-up the player may have opened from the page first (the share-and-rate
    // pop-up); the prompt waits until it is closed
    Handle<GameObject> openedFromPage;

    // The prompt for a career level (1 for the first) that was won: the rate pop-up when the
    // scene has one that opens for it, otherwise the share dialog for it.
    static void Prompt(int levelNumber);

    // engine hooks
    void OnEnable() override;

private:
    Routine PromptAfterEntry();
};
