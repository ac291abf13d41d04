#pragma once
// The boot scene's start-up until the service hub takes it over: once every object of the scene
// has started, it loads the player's record a second time and then the configured next scene.

#include "platform/core/Component.h"

#include <string>

class BootLoader : public Component {
public:
    // scene data
    std::string nextScene;

    void Start() override;
};
