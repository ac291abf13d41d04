/*
 * Applies the shared look to buttons and pins elements to a point of their parent by giving
 * anchors and pivot the same fractions.
 */
#include "scenes/UiStyle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

Button* UiStyle::CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size,
                              Color plate, int fontSize)
{
    Button* button = DefaultControls::CreateButton(name, parent, label, size);
    // A button without a plate image or label is still returned, just without that styling.
    if (Image* image = button->GetComponent<Image>())
        image->color = plate;
    if (Text* text = button->GetComponentInChildren<Text>()) {
        text->color = kText;
        text->bold = true;
        text->fontSize = fontSize;
    }
    return button;
}

void UiStyle::Pin(RectTransform* rect, Vector2 edge, Vector2 offset)
{
    rect->SetAnchors(edge, edge);
    // With edge {1, 1}, an offset of {-20, -20} leaves 20 units inside the top right corner.
    rect->SetPivot(edge);
    rect->SetAnchoredPosition(offset);
}
