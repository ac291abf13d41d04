#pragma once
// A world sprite with words on it, one picture per language: shows the picture of the current
// language (language 0's when the table has more languages than pictures).

#include "localisation/Observer.h"
#include "platform/ui/Sprite.h"

#include <vector>

class SpriteRenderer;

class SpriteeObserver : public Observer {
public:
    // scene data
    SpriteRenderer* targetImg = nullptr;  // on this object or a child of it
    std::vector<Sprite> sourceSprites;    // in language-index order

    void OnLanguageChanged(const std::string& value) override;
};
