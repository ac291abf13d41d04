/*
 * Builds a self-running splash: a title, a loading line and a block that a looping tween moves
 * along a track. Everything hangs under one canvas, which is returned to the caller. Nothing here
 * measures progress or ends the splash.
 */
#include "scenes/start/SplashScreen.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"

namespace {

constexpr float kTrackWidth = 520.0f;
constexpr float kBlockWidth = 120.0f;

} // namespace

Canvas* SplashScreen::Build()
{
    Canvas* canvas = DefaultControls::CreateCanvas("SplashCanvas", {1280.0f, 720.0f}, kSortingOrder);
    // An opaque page over the whole screen: the renderer paints it as a clear.
    Image* page = DefaultControls::CreatePanel("SplashPage", canvas->transform(), MenuUi::kPageBackground);
    // No graphic of the splash takes pointer hits, so it cannot swallow presses meant for another
    // canvas.
    page->raycastTarget = false;
    Text* title = MenuUi::Label("Title", page->transform(), kTitle, {900, 140}, 96, UiStyle::kAccent, {0, 80}, true);
    title->raycastTarget = false;
    Text* loading = MenuUi::Label("Loading", page->transform(), kLoadingText, {600, 60}, UiStyle::kBodySize,
                                  MenuUi::kMuted, {0, -140});
    loading->raycastTarget = false;

    // The loading indicator: a block sweeping to and fro along a dark track.
    Image* track = DefaultControls::CreateImage("LoadTrack", page->transform(), {kTrackWidth, 14}, MenuUi::kBarBack);
    track->raycastTarget = false;
    MenuUi::Place(track->gameObject(), {0, -200});
    Image* block = DefaultControls::CreateImage("LoadBlock", track->transform(), {kBlockWidth, 14}, UiStyle::kAccent);
    block->raycastTarget = false;
    // The farthest the block's centre may go from the track's centre: (520 - 120) / 2 = 200. At
    // 200 the block's edge is at 260, exactly the track's end.
    const float reach = (kTrackWidth - kBlockWidth) * 0.5f;
    MenuUi::Place(block->gameObject(), {-reach, 0});
    // The block was placed at -200 and the tween takes it to 200 and back, so the start position
    // and the target must stay mirror images. Real time keeps it moving even when the game's time
    // scale is zero.
    Tween::MoveAnchored(*block->gameObject(), TweenAxes::X(reach),
                        {.durationSeconds = kSweepSeconds,
                         .ease = EaseType::InOutSine,
                         .loopType = TweenOptions::LoopType::PingPong,
                         .ignoreTimeScale = true});
    return canvas;
}
