#pragma once
// The hand-over scene's one component: opens the menu half a second after the scene starts.

#include "platform/core/Component.h"

class Dummy : public Component {
public:
    static constexpr float kDelaySeconds = 0.5f;

    void Start() override;
    void loadmenuscene();

private:
    Routine OpenMenuLater();
};
