#pragma once
// Base of the controls the player presses (buttons, toggles, drop-downs): whether it takes input,
// its press and hover state, and the colour tint of its target graphic for each state, which the
// renderer reads through Graphic::drawColor().

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/PointerEventHandlers.h"

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor = Color::FromBytes(245, 245, 245);
        Color pressedColor = Color::FromBytes(200, 200, 200);
        Color disabledColor = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1.0f;
    };

    // How the keyboard's focus reaches the control: Automatic, by the arrow keys and Tab among
    // the controls on screen; None, never (a control the keys drive some other way).
    enum class Navigation { Automatic, None };

    // scene data
    bool interactable = true;
    Navigation navigation = Navigation::Automatic;
    // The back key (Escape) presses the top-most control on screen that has this set: a page's
    // back button, a pop-up's close button.
    bool backButton = false;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    // The graphic the state tint applies to; on Awake, the object's own graphic when none is set.
    void SetTargetGraphic(Graphic* graphic);
    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }

    // Interactable and active: takes presses and clicks.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool pressed() const { return m_pressed; }
    bool highlighted() const { return m_hovered; }
    SelectionState currentSelectionState() const;
    // The colour of the current state times the multiplier; white without a colour transition.
    Color tintColor() const;

    // pointer events from the event system
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    // engine hooks
    void Awake() override;
    void OnDisable() override;

private:
    Handle<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_hovered = false;
};
