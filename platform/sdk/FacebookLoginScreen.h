#pragma once
// The social network's login window, drawn on a canvas of its own above the game (and below the
// native library's windows): the application asking, the permissions it asks for, and the two
// answers, CONTINUE ("Social_LoginContinue") and CANCEL ("Social_LoginCancel", also the back
// key). Headless runs have the same objects, so scripts answer it with `click NAME`.

#include <functional>
#include <string>
#include <vector>

namespace FacebookLoginScreen {

// Above the game's canvases and the toast, below the native library.
inline constexpr int kSortingOrder = 960;

// Replaces a window already shown (which then answers nothing). `answer` gets true for
// CONTINUE, false for CANCEL, once, on the main thread.
void Show(const std::string& application, const std::vector<std::string>& permissions, std::function<void(bool)> answer);
void Close();
bool IsShown();

} // namespace FacebookLoginScreen
