#pragma once
// The handlers of the race's on-screen buttons, bound to their press and release events: forward,
// back, the rear brake and restart. They set the flags that keyboardControls reads every frame.

#include "platform/core/Component.h"

class BikeControls_v : public Component {
public:
    static inline bool is_restart = false;   // the restart button is held
    static inline bool isFrntBreak = false;  // the rear-brake button is held

    // forward button: held unless the back button is already held
    void ForwardPress();
    void ForwardRelese();
    // back button (brake, then nothing more: reverse is the keyboard's toggle)
    void BackWPress();
    void BackWRelease();
    // rear-brake button
    void BreakPressDown();
    void BreakPressUP();
    // restart button
    void RestartBykeDonw();
    void RestartBykeUp();

    // engine hooks
    void OnDestroy() override;
};
