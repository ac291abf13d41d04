/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        onClick.Invoke();
}
