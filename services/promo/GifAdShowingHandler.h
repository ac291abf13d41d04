#pragma once
// The video house ad in the menu: a small panel that plays the downloaded clip of one of the
// makers' other games, with its name, a click-through to its store page and a close button.
// The component sits on the video element; the panel is the element's parent. Each time the
// element is enabled it plays the clip if the downloader has one, and hides the panel otherwise.
// While the page it is on is scaled away (another menu page in front), the clip is paused.

#include "platform/core/Component.h"

#include <cstdint>

class RawImage;
class Text;
class VideoPlayer;

class GifAdShowingHandler : public Component {
public:
    static inline GifAdShowingHandler* Instance = nullptr;

    // scene data
    RawImage* board = nullptr;            // shows the clip; its parent is scaled to 0 until it plays
    VideoPlayer* videoPlayer = nullptr;
    Text* GameName = nullptr;

    // state
    bool isLoaded = false;  // playback has started

    Routine PlayVideo();
    void showAd();
    void HideAd();
    void onClick();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFramesInBoard();

    std::uint32_t m_textureId = 0;  // the renderer's id of the clip's texture; 0 without a window
};
