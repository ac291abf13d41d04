#pragma once
// The language panel: one button per language under `Board`, in language-index order, the current
// one highlighted. While open it holds the back key, which closes it.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Sprite.h"
#include "services/hub/CallMethod.h"

class Transform;

class LanguageSelection : public Component {
public:
    // scene data
    Transform* Board = nullptr;  // its children are the language buttons, each with a background image
    Sprite normaltx;             // background of an unselected button
    Sprite hilighttx;            // background of the selected button
    // Ours: the tints that go with the two pictures.
    Color normalColor = Color::white();
    Color hilightColor = Color::white();

    // state
    CallMethod callMethod;  // this panel's entry on the back-key stack

    void HighLightButton();
    // Bound to language button `indx`: stores and redraws, moves the highlight, and tells the
    // bridge the games-services sign-in state.
    void OnLanguageSelect(int indx);
    // Bound to the close control; the back key calls it too.
    void OnCloseClick();

    // engine hooks
    void OnEnable() override;

    static constexpr const char* kPageName = "LanguageSelection";
};
