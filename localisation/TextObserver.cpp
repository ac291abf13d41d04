/*
 * Copies the text it is given into its holder, if set.
 */
#include "localisation/TextObserver.h"

#include "platform/render/TextMesh.h"

void TextObserver::OnLanguageChanged(const std::string& value)
{
    if (textHolder)
        textHolder->text = value;
}
