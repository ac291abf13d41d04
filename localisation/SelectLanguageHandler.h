#pragma once
// A drop-down of language names: it opens on the current language, and choosing an option makes
// that language current (option texts are the table's language names, in any letter case).

#include "platform/core/Component.h"

class Dropdown;

class SelectLanguageHandler : public Component {
public:
    // scene data
    Dropdown* dropDownListMultiLanguage = nullptr;

    // Bound to the drop-down's change: the language named by its caption.
    void SelectLanguage();

    // engine hooks
    void Start() override;
};
