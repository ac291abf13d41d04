/*
 * Turns pointer events into press and hover flags, and those flags into a state and a tint. The
 * control and its target graphic hold handles to each other, which SetTargetGraphic keeps in step,
 * so the graphic can ask for the tint when it is drawn.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // Another control may have claimed the old graphic since, so its link is cleared only if it
    // still points here.
    if (Graphic* old = m_targetGraphic.Get(); old && old->m_tintSource.Get() == this)
        old->m_tintSource = Handle<Selectable>();
    m_targetGraphic = graphic;
    if (graphic)
        graphic->m_tintSource = this;
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    // The order sets the priority: a control both pressed and hovered reports Pressed, and one
    // that takes no input reports Disabled whatever its flags.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pressed)
        return SelectionState::Pressed;
    if (m_hovered)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::tintColor() const
{
    if (transition != Transition::ColorTint)
        return Color::white();
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        m_pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData& /*eventData*/)
{
    // Cleared without asking IsInteractable, so a press also ends on a control that stopped being
    // interactable while held.
    m_pressed = false;
}

void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/)
{
    m_hovered = true;
}

void Selectable::OnPointerExit(const PointerEventData& /*eventData*/)
{
    m_hovered = false;
}

void Selectable::Awake()
{
    if (!m_targetGraphic)
        SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::OnDisable()
{
    // A disabled component gets no release or exit event, so stale flags would otherwise show when
    // it is enabled again.
    m_pressed = false;
    m_hovered = false;
}
