#include "scenes/menu/MenuVideoAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "services/promo/GifAdShowingHandler.h"

namespace {

// Canvas units. The panel sits right of the PLAY button, under the more-games icon and clear of
// the row of buttons below (the player's card has the left side).
constexpr Vector2 kPanelSize{300.0f, 270.0f};
constexpr Vector2 kPanelCentre{470.0f, -62.0f};
constexpr Vector2 kBoardSize{240.0f, 135.0f};  // the clip's 16:9
constexpr Vector2 kBoardCentre{0.0f, 12.0f};
constexpr float kFrameRim = 4.0f;
constexpr Vector2 kCloseSize{36.0f, 36.0f};

} // namespace

GameObject* MenuVideoAd::Build(Transform* homePage)
{
    // The panel only holds the element: hidden (deactivated) when there is no clip to play.
    RectTransform* panel = DefaultControls::CreateRect("GifAdPanel", homePage, kPanelSize);
    MenuUi::Place(panel->gameObject(), kPanelCentre);

    // The element the handler and the player sit on; it covers the panel.
    RectTransform* element = DefaultControls::CreateRect("GifAd", panel, kPanelSize);
    element->Stretch();
    auto* video = element->gameObject()->AddComponent<VideoPlayer>();
    auto* handler = element->gameObject()->AddComponent<GifAdShowingHandler>();
    handler->videoPlayer = video;
    const Handle<GifAdShowingHandler> target(handler);
    const auto open = [target] {
        if (GifAdShowingHandler* h = target.Get())
            h->onClick();
    };

    // The card all of it is seen on is the board's parent: scaled to zero until the clip plays.
    Image* card = DefaultControls::CreateImage("GifAdCard", element, kPanelSize, MenuUi::kCard);
    UiStyle::Round(card, UiStyle::kPanelCorner);
    Transform* c = card->transform();
    card->transform()->SetLocalScale(Vector3::zero());

    handler->GameName = MenuUi::Label("GameName", c, "", {kPanelSize.x - 50.0f, 32.0f}, MenuUi::kSmallSize,
                                      UiStyle::kAccent, {-18.0f, 106.0f}, true);
    Image* rim = DefaultControls::CreateImage("GifAdRim", c, kBoardSize + Vector2{kFrameRim, kFrameRim} * 2.0f,
                                              MenuUi::kBarBack);
    rim->raycastTarget = false;
    MenuUi::Place(rim->gameObject(), kBoardCentre);
    RectTransform* boardRect = DefaultControls::CreateRect("GifAdBoard", c, kBoardSize);
    MenuUi::Place(boardRect->gameObject(), kBoardCentre);
    auto* board = boardRect->gameObject()->AddComponent<RawImage>();
    Button* tap = boardRect->gameObject()->AddComponent<Button>();
    tap->SetTargetGraphic(board);
    tap->onClick.AddListener(open);
    handler->board = board;

    MenuUi::ActionButton("GifAdInstall", c, "INSTALL", {170.0f, 46.0f}, {0.0f, -100.0f}, UiStyle::kButton, open);
    Button* close = MenuUi::ActionButton("GifAdClose", c, "X", kCloseSize, {kPanelSize.x / 2 - 24.0f, 108.0f},
                                         UiStyle::kButtonQuiet, [target] {
                                             if (GifAdShowingHandler* h = target.Get())
                                                 h->HideAd();
                                         });
    if (Text* label = close->GetComponentInChildren<Text>())
        label->fontSize = MenuUi::kSmallSize;
    return panel->gameObject();
}
