#pragma once
// Takes the "GET READY" line off the screen as soon as the start lights have gone green and the
// count reaches "GO!", so the two never show together.

#include "platform/core/Component.h"

class GameObject;
class controlHub;

class RaceUiStartCount : public Component {
public:
    // scene data
    GameObject* getReady = nullptr;  // the "GET READY" line
    GameObject* go = nullptr;        // the count's "GO!"

    void Start() override;
    void Update() override;

private:
    controlHub* m_hub = nullptr;
};
