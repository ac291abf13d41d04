#pragma once
// An on/off control (check box, sound switch). A click flips it; its graphic (the check mark) is
// enabled while it is on. In a group, turning one toggle on turns the others off, and the one
// that is on stays on unless the group allows switching all off.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // scene data
    Handle<Graphic> graphic;  // shown while on

    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;

    // engine hooks
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
};
