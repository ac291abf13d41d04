#pragma once
// The loading bar of a menu or race scene: every change between the menu and a race loads the
// next scene through it, showing the progress as a filled bar and a percentage.

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

class Image;
class Text;

class LoadingBar : public Component {
public:
    static inline LoadingBar* inst = nullptr;
    // The page stays up at least this long, so a quick load is still seen, seconds of real time.
    static constexpr float kMinimumShowSeconds = 0.6f;

    // scene data
    Image* loadbar = nullptr;        // its fill amount shows the progress
    Text* txt_loadAmount = nullptr;  // "Loading... 50 %"

    std::shared_ptr<AsyncOperation> async;

    // Loads build index `lvl`, updating the bar and text once a frame until the load is done and
    // the page has been shown for kMinimumShowSeconds.
    Routine LoadingScreen(int lvl);
    void LoadScene(int lvl);

    // The percentage text for a load progress of 0..1: the progress rounded to two decimals (ties
    // to even), times 100, as a plain number ("Loading... 50 %"), or "Loading... 100 %" above 0.85.
    static std::string ProgressText(float progress);
    // The most of the bar shown after the page has been up this long: it fills over the
    // minimum time.
    static float ShownProgress(float elapsedSeconds);

    void Start() override;
    void OnDestroy() override;

private:
    void Show(float progress);
};
