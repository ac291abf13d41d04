#pragma once
// One page of the more-games carousel: the game's picture and its store button.

#include "platform/core/Component.h"

class RawImage;
class RectTransform;

class SliderView_Item_quorvel : public Component {
public:
    // scene data
    RectTransform* MainView = nullptr;  // the carousel's viewport
    RawImage* picture = nullptr;        // ours: where the game's picture is shown

    // Opens the store page of the game the carousel shows.
    void DownloadNow();
};
