#pragma once
// A world text in a 3D scene that follows the language: shows the current language's text of its
// key.

#include "localisation/Observer.h"

class TextMesh;

class UITextObserver3D : public Observer {
public:
    // scene data
    TextMesh* textHolder = nullptr;  // on this object or a child of it

    void OnLanguageChanged(const std::string& value) override;
};
