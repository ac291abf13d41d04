#pragma once
// A page that claims the back key while it is live: it pushes one entry onto the back stack when
// enabled and removes it when disabled. A page that handles the key itself (the race pauses on it)
// gives no callback, so the back stack only keeps the exit dialog away.

#include "platform/core/Component.h"
#include "services/hub/CallMethod.h"

class BackKeyPage : public Component {
public:
    // scene data
    CallMethod::Func onBack;  // may be empty

    // engine hooks
    void OnEnable() override;
    void OnDisable() override;
};
