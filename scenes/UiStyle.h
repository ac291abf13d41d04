#pragma once
// The game's UI look: colours and sizes shared by every screen.

#include "platform/math/Color.h"

namespace UiStyle {

inline constexpr Color kBackdrop = Color::FromBytes(10, 14, 30, 200);
inline constexpr Color kPanel = Color::FromBytes(28, 36, 66, 235);
inline constexpr Color kAccent = Color::FromBytes(255, 176, 32);
inline constexpr Color kButton = Color::FromBytes(232, 88, 40);
inline constexpr Color kButtonQuiet = Color::FromBytes(64, 90, 150);
inline constexpr Color kText = Color::white();
inline constexpr int kTitleSize = 56;
inline constexpr int kBodySize = 30;

} // namespace UiStyle
