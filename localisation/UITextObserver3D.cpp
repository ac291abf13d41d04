/*
 * Puts the text it is given into its world text, if set.
 */
#include "localisation/UITextObserver3D.h"

#include "platform/render/TextMesh.h"

void UITextObserver3D::OnLanguageChanged(const std::string& value)
{
    if (textHolder)
        textHolder->text = value;
}
