/*
 * Builds the promo panel of the home page: a card holding a clip, the advertised game's name, an
 * install button and a close button. The player and the handler share one object, and the handler
 * is given pointers to the player, the name text and the picture board. Taps on the clip and on
 * INSTALL both end in the handler's onClick, while the X ends in HideAd. Only the panel's object
 * is returned.
 */
#include "scenes/MenuVideoAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/MenuUi.h"
#include "scenes/UiStyle.h"
#include "services/promo/GifAdShowingHandler.h"

namespace {

// Canvas units. The panel sits left of the title and the PLAY button, clear of the FREE COINS
// button above and the row of buttons below.
constexpr Vector2 kPanelSize{300.0f, 270.0f};
constexpr Vector2 kPanelCentre{-470.0f, -30.0f};
// With the 4 unit rim on each side the frame comes to 248 by 143, inside the 300 by 270 panel.
constexpr Vector2 kBoardSize{240.0f, 135.0f};  // the clip's 16:9
constexpr float kFrameRim = 4.0f;
constexpr Vector2 kCloseSize{36.0f, 36.0f};

} // namespace

GameObject* MenuVideoAd::Build(Transform* homePage)
{
    Image* panel = DefaultControls::CreateImage("GifAdPanel", homePage, kPanelSize, MenuUi::kCard);
    UiStyle::Round(panel, UiStyle::kPanelCorner);
    MenuUi::Place(panel->gameObject(), kPanelCentre);

    // The element the handler and the player sit on; it covers the panel.
    RectTransform* element = DefaultControls::CreateRect("GifAd", panel->transform(), kPanelSize);
    element->Stretch();
    auto* video = element->gameObject()->AddComponent<VideoPlayer>();
    auto* handler = element->gameObject()->AddComponent<GifAdShowingHandler>();
    handler->videoPlayer = video;
    // The button callbacks keep this handle and ask it for the handler on each click, so a click
    // does nothing once it yields null.
    const Handle<GifAdShowingHandler> target(handler);
    const auto open = [target] {
        if (GifAdShowingHandler* h = target.Get())
            h->onClick();
    };

    // 250 wide and centred at -18, the name ends at x 107, just short of the close button's left
    // edge at 108.
    handler->GameName = MenuUi::Label("GameName", element, "", {kPanelSize.x - 50.0f, 32.0f}, MenuUi::kSmallSize,
                                      UiStyle::kAccent, {-18.0f, 106.0f}, true);

    // The board's parent: a rim around the clip, scaled to zero until the clip plays.
    Image* frame = DefaultControls::CreateImage("GifAdFrame", element, kBoardSize + Vector2{kFrameRim, kFrameRim} * 2.0f,
                                                MenuUi::kBarBack);
    MenuUi::Place(frame->gameObject(), {0.0f, 12.0f});
    RectTransform* boardRect = DefaultControls::CreateRect("GifAdBoard", frame->transform(), kBoardSize);
    auto* board = boardRect->gameObject()->AddComponent<RawImage>();
    Button* tap = boardRect->gameObject()->AddComponent<Button>();
    tap->SetTargetGraphic(board);
    tap->onClick.AddListener(open);
    // The board and its tap button are children of the frame and shrink with it; INSTALL and X
    // hang on the element and keep their size.
    frame->transform()->SetLocalScale(Vector3::zero());
    handler->board = board;

    MenuUi::ActionButton("GifAdInstall", element, "INSTALL", {170.0f, 46.0f}, {0.0f, -100.0f}, UiStyle::kButton, open);
    Button* close = MenuUi::ActionButton("GifAdClose", element, "X", kCloseSize, {kPanelSize.x / 2 - 24.0f, 108.0f},
                                         UiStyle::kButtonQuiet, [target] {
                                             if (GifAdShowingHandler* h = target.Get())
                                                 h->HideAd();
                                         });
    if (Text* label = close->GetComponentInChildren<Text>())
        label->fontSize = MenuUi::kSmallSize;
    return panel->gameObject();
}
