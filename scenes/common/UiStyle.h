#pragma once
// The game's UI look: colours and sizes shared by every screen, a button with the game's label,
// and pinning an element to an edge or corner of its parent so a screen of any shape is used to
// its edges.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

#include <string>

class Button;
class Image;
class RectTransform;
class Transform;

namespace UiStyle {

// The dim layer behind a pop-up, and the pop-up's own panel (opaque: nothing shows through).
inline constexpr Color kBackdrop = Color::FromBytes(8, 11, 24, 225);
inline constexpr Color kPanel = Color::FromBytes(28, 36, 66);
// A dark plate behind HUD texts, so they read over sky, road and scenery alike.
inline constexpr Color kHudPlate = Color::FromBytes(10, 14, 30, 190);
inline constexpr Color kAccent = Color::FromBytes(255, 176, 32);
inline constexpr Color kButton = Color::FromBytes(206, 70, 24);
inline constexpr Color kButtonQuiet = Color::FromBytes(52, 76, 136);
inline constexpr Color kText = Color::white();
// The ring around the button that the keyboard's focus is on.
inline constexpr Color kFocus = Color::FromBytes(255, 214, 64);
// The type scale: every text of the game takes one of these sizes (canvas units), the big
// numbers and logo words aside.
inline constexpr int kTitleSize = 56;
inline constexpr int kBodySize = 30;
inline constexpr int kButtonTextSize = 28;
inline constexpr int kLabelSize = 26;
inline constexpr int kSmallSize = 22;

// Corner sizes of the rounded plates, canvas units.
inline constexpr float kButtonCorner = 16.0f;
inline constexpr float kPanelCorner = 26.0f;

// One of the game's drawn pictures ("coin", "star", "star_empty", "lock", "pause", "sound",
// "settings", "dot", "panel"), tinted by its image's colour.
Sprite Picture(const char* name);
// Gives the image the rounded, rimmed and softly shaded plate, tinted by its colour, with corners
// `corner` canvas units wide.
void Round(Image* image, float corner);
// An icon image of `picture`, not catching taps.
Image* Icon(const char* name, Transform* parent, const char* picture, Vector2 size, Vector2 centre,
            Color tint = Color::white());

// The game's button states: a pressed button sinks to a clearly darker plate, a disabled one
// greys out and fades.
void ApplyStates(Button* button);

// A button: a plate of `plate` colour with a bold white label.
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size, Color plate,
                     int fontSize = kButtonTextSize);

// Where an element is pinned in its parent, as anchor fractions (0, 0 bottom left; 1, 1 top right).
namespace Edge {
inline constexpr Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Vector2 Top{0.5f, 1.0f};
inline constexpr Vector2 TopRight{1.0f, 1.0f};
inline constexpr Vector2 Left{0.0f, 0.5f};
inline constexpr Vector2 Right{1.0f, 0.5f};
inline constexpr Vector2 BottomLeft{0.0f, 0.0f};
inline constexpr Vector2 Bottom{0.5f, 0.0f};
inline constexpr Vector2 BottomRight{1.0f, 0.0f};
} // namespace Edge

// Pins the element's matching corner to that point of its parent, `offset` canvas units away
// (positive x to the right, positive y up): Pin(r, Edge::TopLeft, {20, -20}) keeps it 20 units
// inside the top left corner on every screen.
void Pin(RectTransform* rect, Vector2 edge, Vector2 offset);

} // namespace UiStyle
