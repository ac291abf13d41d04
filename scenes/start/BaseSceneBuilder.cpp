/*
 * Lays out a loading screen and, over it, a hidden full-screen ad panel, then connects both to one
 * handler. The handler receives the panel, the picture, the bar and the progress text, and the
 * ad's two buttons call back into it. The panel is made after the bar and its text, so it covers
 * them when shown.
 */
#include "scenes/start/BaseSceneBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/common/UiStyle.h"
#include "services/promo/MenuAdHandler_Quorvel.h"

namespace {

constexpr Vector2 kCloseButtonSize{84.0f, 84.0f};
constexpr Vector2 kBarSize{640.0f, 18.0f};
constexpr Vector2 kAdLabelSize{140.0f, 48.0f};  // room for the longest word for "AD" in the table

} // namespace

// The scene argument is not used; the canvas and the handler object come from the creation
// helpers.
void BaseSceneBuilder::Build(Scene&)
{
    Canvas* canvas = DefaultControls::CreateCanvas("BaseCanvas");
    DefaultControls::CreatePanel("Backdrop", canvas->transform(), UiStyle::kPanel);

    Image* bar = DefaultControls::CreateImage("ProgressBar", canvas->transform(), kBarSize, UiStyle::kAccent);
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.0f);
    static_cast<RectTransform*>(bar->transform())->SetAnchoredPosition({0.0f, -300.0f});
    Text* progress = DefaultControls::CreateText("ProgressText", canvas->transform(), "", {640.0f, 40.0f});
    progress->fontSize = UiStyle::kBodySize;
    progress->alignment = Text::Alignment::MiddleCenter;
    progress->color = UiStyle::kText;
    // Centred 40 above the bar: the text's box ends at -280 and the bar's top is at -291, so they
    // do not touch.
    static_cast<RectTransform*>(progress->transform())->SetAnchoredPosition({0.0f, -260.0f});

    Image* panel = DefaultControls::CreatePanel("MenuAd", canvas->transform(), Color::black());
    RectTransform* rect = DefaultControls::CreateRect("MenuAdPicture", panel->transform(), {0.0f, 0.0f});
    // Stretching makes the picture fill the panel, so the zero size it was created with does not
    // matter.
    rect->Stretch();
    GameObject* picture = rect->gameObject();
    auto* raw = picture->AddComponent<RawImage>();
    Button* open = picture->AddComponent<Button>();
    open->SetTargetGraphic(raw);

    // Made after the picture, which fills the whole panel, so that the X lies on top and gets its
    // own presses.
    Button* close = UiStyle::CreateButton("Close", panel->transform(), "X", kCloseButtonSize, UiStyle::kButton);
    auto* closeRect = static_cast<RectTransform*>(close->transform());
    // Anchors and pivot share the corner, so the offset below is the gap between the screen's
    // corner and the button's own corner.
    closeRect->SetAnchors(UiStyle::Edge::TopRight, UiStyle::Edge::TopRight);
    closeRect->SetPivot(UiStyle::Edge::TopRight);
    closeRect->SetAnchoredPosition({-24.0f, -24.0f});
    // The back key closes the ad as its X does.
    close->backButton = true;
    // The house ad is marked as one, in its top-left corner.
    Image* badge = DefaultControls::CreateImage("AdLabel", panel->transform(), kAdLabelSize, UiStyle::kAccent);
    // Lets a press on the badge reach the picture beneath it.
    badge->raycastTarget = false;
    UiStyle::Round(badge, 8.0f);
    auto* badgeRect = static_cast<RectTransform*>(badge->transform());
    badgeRect->SetAnchors(UiStyle::Edge::TopLeft, UiStyle::Edge::TopLeft);
    badgeRect->SetPivot(UiStyle::Edge::TopLeft);
    badgeRect->SetAnchoredPosition({24.0f, -24.0f});
    Text* badgeText = DefaultControls::CreateText("Text", badge->transform(), "AD", kAdLabelSize);
    badgeText->fontSize = UiStyle::kLabelSize;
    badgeText->bold = true;
    badgeText->alignment = Text::Alignment::MiddleCenter;
    badgeText->color = UiStyle::kPanel;
    panel->gameObject()->SetActive(false);

    // A separate object keeps the handler active while the panel is hidden.
    GameObject* handlerObject = GameObject::Create("MenuAdHandler");
    auto* handler = handlerObject->AddComponent<MenuAdHandler_Quorvel>();
    handler->MenuAd = panel->gameObject();
    handler->menuAd = raw;
    handler->progressBar = bar;
    handler->progressText = progress;
    // Both buttons capture the handler as a plain pointer, so it has to live as long as they do.
    open->onClick.AddListener([handler] { handler->OnAdClick(); });
    close->onClick.AddListener([handler] { handler->Close(); });
}
