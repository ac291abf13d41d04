#pragma once
// Building blocks of the menu's screens: styled texts, buttons bound to the menu's dispatcher,
// pop-up frames and page backgrounds, laid out on the 1280 x 720 canvas.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "scenes/common/UiStyle.h"

#include <functional>
#include <string>

class Button;
class GameObject;
class Image;
class MenuManagermy;
class RectTransform;
class Text;
class Transform;

namespace MenuUi {

// The menu's own colours, on top of the game's UiStyle.
inline constexpr Color kPageBackground = Color::FromBytes(16, 22, 44);
inline constexpr Color kCard = Color::FromBytes(36, 48, 88);
inline constexpr Color kLocked = Color::FromBytes(90, 96, 110);
inline constexpr Color kCoinRim = Color::FromBytes(196, 120, 16);
inline constexpr Color kRide = Color::FromBytes(46, 170, 84);
inline constexpr Color kBarBack = Color::FromBytes(12, 16, 32);
inline constexpr Color kMuted = Color::FromBytes(170, 180, 205);
inline constexpr int kSmallSize = UiStyle::kSmallSize;

RectTransform* RectOf(GameObject* go);
// Places an element by its centre, relative to its parent's centre (canvas units).
void Place(GameObject* go, Vector2 centre);

// A full-page container that covers its parent, with no picture of its own.
GameObject* Page(const char* name, Transform* parent);
// A page with a background colour and a title at the top.
GameObject* BackdropPage(const char* name, Transform* parent, const char* title, Color background);
Text* Label(const char* name, Transform* parent, std::string text, Vector2 size, int fontSize,
            Color color, Vector2 centre, bool bold = false);
// A coloured button with a white label, calling onClick.
Button* ActionButton(const char* name, Transform* parent, std::string label, Vector2 size, Vector2 centre,
                     Color color, std::function<void()> onClick);
// A button that sends `action` to the menu's dispatcher; its object is named `name`.
Button* MenuButton(MenuManagermy& menu, const char* name, const char* action, Transform* parent, std::string label,
                   Vector2 size, Vector2 centre, Color color);
// The frame of a pop-up: a dimmed backdrop covering the screen (catching taps) and a centred
// panel with a title; returns the panel, `root` receives the backdrop.
Image* PopupFrame(GameObject*& root, const char* name, Transform* parent, const char* title, Vector2 size);
// A coin: a gold disc with a rim.
GameObject* CoinIcon(Transform* parent, Vector2 centre, float size);

} // namespace MenuUi
