#pragma once
// A UI text that follows the language: at each redraw it finds the UI text on its object (else a
// world text) and shows the current language's text of its key.
//
// A follower (`followsText`, as the UI makers attach to every text they create) also follows what
// the game writes into the text: a new text becomes its key, and it shows that key's translation,
// or for a text with numbers ("3 LAPS") each of its fixed words translated; what the table does
// not know (a name, a number) stays as the game wrote it.

#include "localisation/Observer.h"
#include "platform/core/Handle.h"

#include <string>

class Text;
class TextMesh;

class UITextObserver : public Observer {
public:
    UITextObserver() = default;
    // A follower: set before it is first enabled, as a live object enables it at once.
    explicit UITextObserver(bool follows) : followsText(follows) {}

    // scene data
    bool followsText = false;

    // state
    TextMesh* textHolder = nullptr;  // the world text, when the object has no UI text

    void OnLanguageChanged(const std::string& value) override;
    void RefreshKey() override;

    // engine hooks
    void LateUpdate() override;

private:
    std::string m_shown;  // what this observer last saw or wrote in its element
    bool m_hasShown = false;
    Handle<Text> m_text;  // the UI text last found on the object
    std::string* Target();
};
