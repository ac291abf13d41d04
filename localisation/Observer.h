#pragma once
// A screen element that redraws itself for the current language. While enabled it is registered
// with the language handler, which calls OnLanguageChanged with the current language's text of
// `key` at every redraw.

#include "platform/core/Component.h"

#include <string>

class Observer : public Component {
public:
    // scene data
    std::string key;  // the table key: the element's English text

    // Shows `value`, the current language's text of `key` (picture observers take the current
    // language index instead and ignore it).
    virtual void OnLanguageChanged(const std::string& value) = 0;
    // Called just before each redraw: an observer that follows what the game writes into its
    // element takes that text as its new key here.
    virtual void RefreshKey() {}

    // engine hooks
    void OnEnable() override;
    void OnDisable() override;
};
