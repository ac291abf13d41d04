#pragma once
// The game's UI look: colours and sizes shared by every screen, a button with the game's label,
// and pinning an element to an edge or corner of its parent so a screen of any shape is used to
// its edges.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <string>

class Button;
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
inline constexpr int kTitleSize = 56;
inline constexpr int kBodySize = 30;
inline constexpr int kButtonTextSize = 28;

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
