/*
 * Builds ready-made UI objects by stacking small makers: a bare rectangle, then an image or text
 * on it, then a control that uses those as its target graphic and label. Each maker returns the
 * component the caller is most likely to adjust, already attached under the given parent. Texts
 * pass through the textCreated hook while they are being made, so whatever a maker or caller sets
 * afterwards is not yet visible to the hook.
 */
#include "platform/ui/DefaultControls.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// The unchecked cast relies on the object having been created with a RectTransform as its
// transform.
RectTransform* NewRect(std::string name, Transform* parent)
{
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(std::move(name), parent)->transform());
}

// The label covers its parent and is no raycast target, so a pointer over it reaches the control's
// image underneath.
Text* AddLabel(Transform* parent, std::string text)
{
    RectTransform* rt = NewRect("Text", parent);
    rt->Stretch();
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = DefaultControls::kLabelFontSize;
    label->alignment = Text::Alignment::MiddleCenter;
    label->color = Color::black();
    label->raycastTarget = false;
    // The hook is optional, and calling an empty std::function would throw.
    if (DefaultControls::textCreated)
        DefaultControls::textCreated(*label);
    return label;
}

} // namespace

Canvas* DefaultControls::CreateCanvas(std::string name, Vector2 referenceResolution, int sortingOrder)
{
    // The canvas needs a RectTransform: without one, RootCanvasesInDrawOrder leaves it out and
    // CollectVisibleElements returns nothing.
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    // The game's pages are laid out for the reference and pinned to its edges: they stay whole
    // on a screen of any aspect.
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    canvas->referenceResolution = referenceResolution;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* DefaultControls::CreateRect(std::string name, Transform* parent, Vector2 size)
{
    RectTransform* rt = NewRect(std::move(name), parent);
    rt->SetSizeDelta(size);
    return rt;
}

// The image keeps its default raycastTarget of true, so a panel also catches presses meant for
// what lies under it.
Image* DefaultControls::CreatePanel(std::string name, Transform* parent, Color color)
{
    RectTransform* rt = NewRect(std::move(name), parent);
    rt->Stretch();
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* DefaultControls::CreateImage(std::string name, Transform* parent, Vector2 size, Color color)
{
    Image* image = CreateRect(std::move(name), parent, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* DefaultControls::CreateText(std::string name, Transform* parent, std::string text, Vector2 size)
{
    Text* t = CreateRect(std::move(name), parent, size)->gameObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->color = Color::black();
    if (textCreated)
        textCreated(*t);
    return t;
}

Text* DefaultControls::CreateLabel(std::string name, Transform* parent, std::string text, Vector2 size, Vector2 at,
                                   int fontSize, Color color, Text::Alignment alignment)
{
    // CreateText has already run textCreated here, so the size, colour and alignment set below
    // replace anything the hook chose for them.
    Text* t = CreateText(std::move(name), parent, std::move(text), size);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    static_cast<RectTransform*>(t->transform())->SetAnchoredPosition(at);
    return t;
}

Button* DefaultControls::CreateButton(std::string name, Transform* parent, std::string label, Vector2 size)
{
    Image* background = CreateImage(std::move(name), parent, size);
    auto* button = background->gameObject()->AddComponent<Button>();
    // The image and the button share one object, so the image that catches the press is also the
    // one tinted for it.
    button->SetTargetGraphic(background);
    AddLabel(background->transform(), std::move(label));
    return button;
}

Toggle* DefaultControls::CreateToggle(std::string name, Transform* parent, std::string label, Vector2 size)
{
    RectTransform* root = CreateRect(std::move(name), parent, size);
    auto* toggle = root->gameObject()->AddComponent<Toggle>();
    const float box = size.y;
    Image* background = CreateImage("Background", root, {box, box});
    // Anchored to the middle of the left edge. The pivot is the box's centre, so moving it right
    // by half the box lines up the left edges: at a height of 40 the centre sits at 20 and the box
    // spans 0 to 40.
    background->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    background->rectTransform()->SetAnchoredPosition({box * 0.5f, 0.0f});
    Image* check = CreateImage("Checkmark", background->transform(), {box * 0.7f, box * 0.7f}, Color::black());
    check->raycastTarget = false;
    Text* text = AddLabel(root, std::move(label));
    text->alignment = Text::Alignment::MiddleLeft;
    text->rectTransform()->SetAnchoredPosition({box * 0.6f, 0.0f});
    // The toggle's own object has no graphic. Presses land on the background, its child, and the
    // event system passes them up to the toggle.
    toggle->SetTargetGraphic(background);
    toggle->graphic = check;
    // Brings the check mark in line with the toggle's starting state, since the graphic was
    // assigned as a plain field.
    check->SetEnabled(toggle->isOn());
    return toggle;
}

Dropdown* DefaultControls::CreateDropdown(std::string name, Transform* parent, std::vector<std::string> options, Vector2 size)
{
    Image* background = CreateImage(std::move(name), parent, size);
    auto* dropdown = background->gameObject()->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(background);
    Text* caption = AddLabel(background->transform(), {});
    // AddLabel names its object "Text", and textCreated has already seen it under that name.
    caption->gameObject()->name = "Label";
    // Set before AddOptions, so the caption is in place when the options arrive.
    dropdown->captionText = caption;
    dropdown->AddOptions(options);
    return dropdown;
}
