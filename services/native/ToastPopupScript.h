#pragma once
// The in-game toast panel: slides up into view, stays, and slides back out below the screen. The
// first panel of the run is the one used; a later scene's copy removes its parent at once.

#include "platform/core/Component.h"

class RectTransform;

class ToastPopupScript : public Component {
public:
    // The slide: anchored y in canvas units, seconds from the call.
    static constexpr float kShownY = 250.0f;
    static constexpr float kHiddenY = -250.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideInDelaySeconds = 0.5f;
    static constexpr float kSlideOutDelaySeconds = 2.0f;

    static inline ToastPopupScript* Instance = nullptr;

    // state
    RectTransform* rectTransform = nullptr;  // the panel's rectangle, taken when first enabled

    // Slides the panel in and out (only while the hub uses a toast panel).
    void ShowToast();
    // Deactivates the panel's object.
    void hidetoast();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
