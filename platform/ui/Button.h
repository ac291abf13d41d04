#pragma once
// A control that raises onClick when the player presses and releases it while it is
// interactable; menus bind it to their dispatcher with the action name.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};
