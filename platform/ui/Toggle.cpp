/*
 * Funnels value changes through Set, which checks the group's rule, stores the value, updates the
 * graphic, lets the group turn the others off and then notifies. The group is told only after the
 * value is stored, so it already counts this toggle as on.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    if (m_isOn == on)
        return;
    ToggleGroup* g = group();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && g && !g->allowSwitchOff && !g->AnyOtherToggleOn(*this))
        return;
    m_isOn = on;
    ShowGraphic();
    // The other toggles' callbacks therefore run before this one's, and they are silent too when
    // notify is false.
    if (on && g)
        g->NotifyToggleOn(*this, notify);
    if (notify)
        onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() const
{
    if (Graphic* g = graphic.Get())
        g->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    // Leaves the old group while m_group still names it. A toggle that joins while on wins over
    // the one already on there.
    if (ToggleGroup* old = group())
        old->UnregisterToggle(*this);
    m_group = newGroup;
    if (newGroup) {
        newGroup->RegisterToggle(*this);
        if (m_isOn)
            newGroup->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnEnable()
{
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group())
        g->UnregisterToggle(*this);
}
