/*
 * Wraps the platform's default controls in the game's look and places them by their centre. The
 * larger pieces are made from the smaller ones: BackdropPage and PopupFrame add their titles with
 * Label, and MenuButton is an ActionButton whose listener forwards a string to the menu. Callers
 * get the created object back and can restyle or move it.
 */
#include "scenes/common/MenuUi.h"

#include "menu/MenuManagermy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/UiStyle.h"

#include <utility>

RectTransform* MenuUi::RectOf(GameObject* go)
{
    // The cast is unchecked, so the object must be a UI element whose transform is a
    // RectTransform.
    return static_cast<RectTransform*>(go->transform());
}

void MenuUi::Place(GameObject* go, Vector2 centre)
{
    // Writes the anchored position alone, so the offset counts from the parent's centre only while
    // the anchors and pivot are in the middle.
    RectOf(go)->SetAnchoredPosition(centre);
}

GameObject* MenuUi::Page(const char* name, Transform* parent)
{
    RectTransform* rect = DefaultControls::CreateRect(name, parent, {0, 0});
    rect->Stretch();
    return rect->gameObject();
}

GameObject* MenuUi::BackdropPage(const char* name, Transform* parent, const char* title, Color background)
{
    Image* page = DefaultControls::CreatePanel(name, parent, background);
    Label("Title", page->transform(), title, {900, 80}, UiStyle::kTitleSize, UiStyle::kAccent, {0, 300}, true);
    return page->gameObject();
}

Text* MenuUi::Label(const char* name, Transform* parent, std::string text, Vector2 size, int fontSize, Color color,
                    Vector2 centre, bool bold)
{
    Text* label = DefaultControls::CreateText(name, parent, std::move(text), size);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = Text::Alignment::MiddleCenter;
    // A label must not take the taps meant for what lies under it.
    label->raycastTarget = false;
    Place(label->gameObject(), centre);
    return label;
}

Button* MenuUi::ActionButton(const char* name, Transform* parent, std::string label, Vector2 size, Vector2 centre,
                             Color color, std::function<void()> onClick)
{
    Button* button = DefaultControls::CreateButton(name, parent, std::move(label), size);
    UiStyle::ApplyStates(button);
    Place(button->gameObject(), centre);
    // Plate and label are styled only if the control has them. The font size stays as the default
    // control set it, unlike in UiStyle::CreateButton.
    if (Image* image = button->GetComponent<Image>()) {
        image->color = color;
        UiStyle::Round(image, UiStyle::kButtonCorner);
    }
    if (Text* text = button->GetComponentInChildren<Text>()) {
        text->color = UiStyle::kText;
        text->bold = true;
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* MenuUi::MenuButton(MenuManagermy& menu, const char* name, const char* action, Transform* parent,
                           std::string label, Vector2 size, Vector2 centre, Color color)
{
    Handle<MenuManagermy> target(&menu);
    // The listener owns a copy of the action, so the caller's characters need not outlive this
    // call.
    return ActionButton(name, parent, std::move(label), size, centre, color, [target, act = std::string(action)] {
        if (MenuManagermy* m = target.Get())
            m->ButtonName(act);
    });
}

Image* MenuUi::PopupFrame(GameObject*& root, const char* name, Transform* parent, const char* title, Vector2 size)
{
    // The panel is a child of the backdrop, so callers show or hide the pop-up through root. For a
    // 640 x 480 panel the title is 600 wide and centred at 240 - 55 = 185.
    Image* backdrop = DefaultControls::CreatePanel(name, parent, UiStyle::kBackdrop);
    root = backdrop->gameObject();
    Image* panel = DefaultControls::CreateImage("Panel", backdrop->transform(), size, UiStyle::kPanel);
    UiStyle::Round(panel, UiStyle::kPanelCorner);
    Label("Title", panel->transform(), title, {size.x - 40, 70}, UiStyle::kTitleSize, UiStyle::kAccent,
          {0, size.y * 0.5f - 55}, true);
    return panel;
}

GameObject* MenuUi::CoinIcon(Transform* parent, Vector2 centre, float size)
{
    return UiStyle::Icon("Coin", parent, "coin", {size, size}, centre)->gameObject();
}
