#pragma once
// The game's splash: the title and a loading indicator on the page colour, shown by the boot and
// hand-over scenes from their first frame, so the window is never blank while the game starts.

class Canvas;

namespace SplashScreen {

inline constexpr const char* kTitle = "TILTRIDER";
inline constexpr const char* kLoadingText = "Loading...";
// Under every other canvas of the scene (the toasts draw above it).
inline constexpr int kSortingOrder = -100;
// One sweep of the indicator's block along its track, seconds of real time.
inline constexpr float kSweepSeconds = 0.8f;

Canvas* Build();

} // namespace SplashScreen
