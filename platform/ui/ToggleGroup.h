#pragma once
// Makes its toggles exclusive: at most one is on (exactly one unless allowSwitchOff).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

class Toggle;

class ToggleGroup : public Component {
public:
    // scene data
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle of the group off, even when switching all off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` was turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);
    bool AnyOtherToggleOn(const Toggle& toggle) const;

    std::vector<Handle<Toggle>> m_toggles;
};
