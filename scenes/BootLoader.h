#pragma once
// The boot scene's start-up: once every object of the scene has started, it loads the
// configured next scene by name.

#include "platform/core/Component.h"

#include <string>

class BootLoader : public Component {
public:
    // scene data
    std::string nextScene;

    void Start() override;
};
