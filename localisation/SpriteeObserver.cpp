/*
 * Chooses the picture by the language index, so the text handed to it goes unused.
 */
#include "localisation/SpriteeObserver.h"

#include "localisation/LanguageHandler.h"
#include "platform/render/SpriteRenderer.h"

void SpriteeObserver::OnLanguageChanged(const std::string&)
{
    if (!targetImg || sourceSprites.empty())
        return;
    int index = LanguageHandler::currentLanguageIndex();
    // With three pictures, index 3 shows picture 0.
    if (index < 0 || index >= static_cast<int>(sourceSprites.size()))
        index = 0;
    targetImg->sprite = sourceSprites[static_cast<std::size_t>(index)];
}
