#pragma once
// The base scene of the house ads has no house ads to show yet: reached through the start-up
// chain (the service hub exists), it goes on to the menu as the hand-over scene does. Opened on
// its own, as tests open it for an empty stage, it stays.

#include "platform/core/Component.h"

class BaseSceneWayOn : public Component {
public:
    void Start() override;
};
