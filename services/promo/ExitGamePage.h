#pragma once
// The house exit page: when the player leaves the game, a picture of another of the makers' games
// with QUIT, a cancel button and a link to that game's store page. The back key cancels it.

#include "platform/core/Component.h"
#include "services/hub/CallMethod.h"

class RawImage;

class ExitGamePage : public Component {
public:
    // Ours: the scene's page, found while it is still switched off (its Awake waits for its first
    // showing), for the hub's exit-page call; null when the scene has none.
    static ExitGamePage* Current() { return s_current.Get(); }

    ExitGamePage() : m_currentSetter(this) {}

    // The back stack's name for the page's entry.
    static constexpr const char* kStackEntry = "ExitGamePage";

    // scene data
    RawImage* exitTexture = nullptr;  // shows the hub's exit picture
    CallMethod callMethod;            // its back-key entry, calling cancleQuit

    // Ours: switches the page on.
    void Show();
    // Ours: true when the configuration asks for this page instead of the plain quit question
    // (online, exitPageAdType 2) and the page exists; then it is shown.
    static bool ShowIfConfigured();

    void onExitPage();
    void cancleQuit();
    void openExitgameURL();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CurrentSetter {
        explicit CurrentSetter(ExitGamePage* page) { s_current = Handle<ExitGamePage>(page); }
    };
    void ShowPicture();

    static inline Handle<ExitGamePage> s_current;
    CurrentSetter m_currentSetter;
};
