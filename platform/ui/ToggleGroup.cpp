/*
 * Keeps handles to the registered toggles and enforces exclusivity when one of them reports that
 * it went on. Switching the others off goes back through Toggle::Set, which asks this group for
 * permission, so allowSwitchOff is raised for the duration of a bulk change and then restored.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    // Active here means on: a disabled toggle that is on counts too, while handles to destroyed
    // toggles are skipped.
    for (const Handle<Toggle>& h : m_toggles)
        if (Toggle* t = h.Get(); t && t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool allowed = allowSwitchOff;
    // Without this the last toggle on would refuse to go off, since Set finds no other one on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    for (const Handle<Toggle>& h : m_toggles)
        if (h.Get() == &toggle)
            return;
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    // Handles that no longer resolve are dropped in the same pass.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    // The others may only go off while one stays on, whatever allowSwitchOff says.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (t == &toggle)
            continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& toggle) const
{
    for (const Toggle* t : ActiveToggles())
        if (t != &toggle)
            return true;
    return false;
}
