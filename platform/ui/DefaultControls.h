#pragma once
// Ready-made UI objects for scene builders, with the usual children: a canvas, panels, images,
// texts, a button with a label, a toggle with a check mark, a drop-down with a caption. Elements
// are centred in their parent at the given size (canvas units) unless the name says they stretch.
//
//   Canvas* canvas = DefaultControls::CreateCanvas("MenuCanvas");
//   Button* play = DefaultControls::CreateButton("Play", canvas->transform(), "PLAY", {240, 80});
//   play->onClick.AddListener([this] { ButtonName("Play"); });

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

class Button;
class Canvas;
class Dropdown;
class Image;
class RectTransform;
class Toggle;
class Transform;

struct DefaultControls {
    static constexpr int kLabelFontSize = 28;  // canvas units

    // Called with every text the makers below create, once its words are set: the game's
    // localisation attaches its observer here, so every label follows the player's language.
    // Empty: texts stay as made.
    static inline std::function<void(Text&)> textCreated;

    // A root canvas scaled from the reference resolution, matching the screen's width.
    static Canvas* CreateCanvas(std::string name, Vector2 referenceResolution = {1280.0f, 720.0f}, int sortingOrder = 0);
    // An empty UI object.
    static RectTransform* CreateRect(std::string name, Transform* parent, Vector2 size);
    // A plain image covering its parent (a page or a pop-up's backdrop).
    static Image* CreatePanel(std::string name, Transform* parent, Color color = Color::white());
    static Image* CreateImage(std::string name, Transform* parent, Vector2 size, Color color = Color::white());
    static Text* CreateText(std::string name, Transform* parent, std::string text, Vector2 size);
    // A text that only shows: its size, style and colour set, placed at `at` in its parent, and
    // no raycast target, so presses go to what lies under it.
    static Text* CreateLabel(std::string name, Transform* parent, std::string text, Vector2 size, Vector2 at,
                             int fontSize, Color color, Text::Alignment alignment = Text::Alignment::MiddleCenter);
    // An image with the button, and a child "Text" that covers it with the label, centred; the
    // label is no raycast target, so presses go to the button.
    static Button* CreateButton(std::string name, Transform* parent, std::string label, Vector2 size);
    // A toggle on a "Background" image with a "Checkmark" image and a "Label" text.
    static Toggle* CreateToggle(std::string name, Transform* parent, std::string label, Vector2 size);
    // A drop-down with a "Label" caption text showing the chosen option.
    static Dropdown* CreateDropdown(std::string name, Transform* parent, std::vector<std::string> options, Vector2 size);
};
