/*
 * Supplies the pictures, plates and button states that give the screens one look. Picture turns a
 * short name into a sprite, Round makes an image a resizable plate from the "panel" sprite, and
 * CreateButton combines that plate with ApplyStates and a styled label.
 */
#include "scenes/common/UiStyle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

namespace {

// The panel picture's size and the pixels its rounded rim takes at each edge.
constexpr float kPanelPixels = 64.0f;
// Two borders of 22 pixels leave 64 - 44 = 20 in the middle to stretch.
constexpr float kPanelBorderPixels = 22.0f;
constexpr float kPanelFace = 0.86f;  // the picture's flat middle tone

} // namespace

Sprite UiStyle::Picture(const char* name)
{
    const std::string file = std::string(TILTRIDER_UIART_DIR) + "/" + name + ".png";
    // The string_view makes this compare characters, not pointers. Only the panel gets a border
    // and a face tone; other names get 0 for both.
    const bool panel = std::string_view(name) == "panel";
    return Sprite{TextureRef{file, 0}, panel ? Vector2{kPanelPixels, kPanelPixels} : Vector2{64.0f, 64.0f},
                  panel ? kPanelBorderPixels : 0.0f, panel ? kPanelFace : 0.0f};
}

void UiStyle::Round(Image* image, float corner)
{
    // Slicing relies on the border that Picture gives to the panel alone. The image's colour is
    // not touched, so it can be set before or after this call.
    image->sprite = Picture("panel");
    image->type = Image::Type::Sliced;
    image->sliceSize = corner;
}

Image* UiStyle::Icon(const char* name, Transform* parent, const char* picture, Vector2 size, Vector2 centre,
                     Color tint)
{
    Image* image = DefaultControls::CreateImage(name, parent, size, tint);
    image->sprite = Picture(picture);
    image->raycastTarget = false;
    static_cast<RectTransform*>(image->transform())->SetAnchoredPosition(centre);
    return image;
}

void UiStyle::ApplyStates(Button* button)
{
    button->colors.pressedColor = Color::FromBytes(150, 150, 165);
    button->colors.disabledColor = Color::FromBytes(120, 120, 135, 150);
}

Button* UiStyle::CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size,
                              Color plate, int fontSize)
{
    Button* button = DefaultControls::CreateButton(name, parent, label, size);
    ApplyStates(button);
    if (Image* image = button->GetComponent<Image>()) {
        image->color = plate;
        Round(image, kButtonCorner);
    }
    if (Text* text = button->GetComponentInChildren<Text>()) {
        text->color = kText;
        text->bold = true;
        text->fontSize = fontSize;
    }
    return button;
}

void UiStyle::Pin(RectTransform* rect, Vector2 edge, Vector2 offset)
{
    // One point serves as both anchors and pivot, which is why an offset of zero puts the element
    // flush with the edge. An earlier position is replaced.
    rect->SetAnchors(edge, edge);
    rect->SetPivot(edge);
    rect->SetAnchoredPosition(offset);
}
