/*
 * Builds the widgets of two house-ad screens, a sideways carousel of games and a quit dialog, and
 * wires their buttons to the service components behind them. Each builder creates the objects,
 * stores the ones a component works with in its fields, adds the click listeners and leaves the
 * page inactive, so the caller gets a component whose page is complete but not showing. Listeners
 * keep a Handle instead of a raw pointer and do nothing when Get returns null.
 */
#include "scenes/common/HouseAdPages.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "services/ads/BannerCover.h"
#include "services/promo/ExitGamePage.h"
#include "services/promo/SliderMenuAdHandler.h"
#include "services/promo/SliderView_Item_quorvel.h"
#include "services/promo/SliderView_Quorvel.h"

using namespace MenuUi;

namespace {

constexpr int kRaceSliderSortingOrder = 100;  // above the race's canvases, below the toasts
constexpr Vector2 kIconSize{120.0f, 120.0f};
constexpr Vector2 kIconCentre{540.0f, 140.0f};
constexpr Vector2 kPagePicture{800.0f, 496.0f};  // the pictures' 1200 x 744 shape
constexpr Vector2 kArrowSize{90.0f, 120.0f};
constexpr Vector2 kCloseSize{84.0f, 84.0f};
constexpr Vector2 kExitPanel{1000.0f, 660.0f};
// The width sets the scale: 620 / 1000 = 0.62, and 620 x 0.62 = 384.4, kept as 384.
constexpr Vector2 kExitPicture{620.0f, 384.0f};  // the exit picture's 1000 x 620 shape

RawImage* Picture(const char* name, Transform* parent, Vector2 size, Vector2 centre)
{
    RectTransform* rect = DefaultControls::CreateRect(name, parent, size);
    Place(rect->gameObject(), centre);
    return rect->gameObject()->AddComponent<RawImage>();
}

// A carousel page: the game's picture and the store button.
GameObject* BuildPage(Transform* parent)
{
    // The layout leaves a strip free for the carousel's dots, which belong to the panel and not to
    // the page: the picture ends at 30 - 248 = -218, the dots cover -230 to -260, and the button
    // starts at -305 + 38 = -267.
    RectTransform* page = DefaultControls::CreateRect("SliderPage", parent, {1280.0f, 720.0f});
    auto* item = page->gameObject()->AddComponent<SliderView_Item_quorvel>();
    item->picture = Picture("Picture", page, kPagePicture, {0.0f, 30.0f});
    // Made anew for each page, so a page's button acts on its own item.
    Handle<SliderView_Item_quorvel> target(item);
    const auto download = [target] {
        if (SliderView_Item_quorvel* i = target.Get())
            i->DownloadNow();
    };
    // The picture is no button: a finger that drags across it turns the page, it does not open
    // the store.
    item->picture->raycastTarget = false;
    ActionButton("Btn_DownloadNow", page, "DOWNLOAD NOW", {320.0f, 76.0f}, {0.0f, -305.0f}, MenuUi::kRide, download);
    return page->gameObject();
}

} // namespace

SliderMenuAdHandler* HouseAdPages::BuildSlider(Transform* canvas, Transform* iconParent)
{
    Image* panel = DefaultControls::CreatePanel("SliderMenuAd", canvas, MenuUi::kPageBackground);
    RectTransform* viewport = DefaultControls::CreateRect("ScrollView", panel->transform(), {0.0f, 0.0f});
    viewport->Stretch();
    RectTransform* content = DefaultControls::CreateRect("Content", viewport, {0.0f, 0.0f});
    // Anchored along the viewport's left edge with the pivot at the left middle, so the strip is
    // as tall as the viewport and a width given to it later grows to the right from x = 0.
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    auto* carousel = panel->gameObject()->AddComponent<SliderView_Quorvel>();
    carousel->Content = content;
    carousel->ScrollView = viewport;
    // The carousel gets the builder of a page; no page is put under Content here.
    carousel->itemPrefab = Prefab("SliderPage", BuildPage);
    // Both states use the same picture, so only the tints below tell a checked dot from an
    // unchecked one.
    carousel->CheckedImage = UiStyle::Picture("dot");
    carousel->UnCheckedImage = UiStyle::Picture("dot");
    carousel->checkedTint = UiStyle::kAccent;
    carousel->uncheckedTint = MenuUi::kMuted;
    RectTransform* dots = DefaultControls::CreateRect("Dots", panel->transform(), {600.0f, 30.0f});
    Place(dots->gameObject(), {0.0f, -245.0f});
    carousel->dotRow = dots;
    Label("Title", panel->transform(), "MORE GAMES", {700.0f, 70.0f}, UiStyle::kTitleSize, UiStyle::kAccent, {0.0f, 315.0f},
          true);

    // The handler sits beside the panel on an object of its own, so switching the panel off leaves
    // the handler's object active.
    GameObject* handlerObject = GameObject::Create("SliderMenuAdHandler", canvas);
    auto* handler = handlerObject->AddComponent<SliderMenuAdHandler>();
    handler->SliderMenuAd = panel->gameObject();
    panel->gameObject()->AddComponent<BannerCover>();
    Handle<SliderMenuAdHandler> owner(handler);
    Handle<SliderView_Quorvel> view(carousel);
    ActionButton("Arrow_Left", panel->transform(), "<", kArrowSize, {-570.0f, 20.0f}, UiStyle::kButtonQuiet, [view] {
        if (SliderView_Quorvel* v = view.Get())
            v->Arrow("Left");
    });
    ActionButton("Arrow_Right", panel->transform(), ">", kArrowSize, {570.0f, 20.0f}, UiStyle::kButtonQuiet, [view] {
        if (SliderView_Quorvel* v = view.Get())
            v->Arrow("Right");
    });
    // The slider's way back is its back-stack entry, so the close button is not a back button.
    Button* close = UiStyle::CreateButton("SliderClose", panel->transform(), "X", kCloseSize, UiStyle::kButton);
    // Pin moves the pivot to the same corner as the anchors, so the negative offsets put the
    // button's top right corner 24 units in from both edges.
    UiStyle::Pin(static_cast<RectTransform*>(close->transform()), UiStyle::Edge::TopRight, {-24.0f, -24.0f});
    close->onClick.AddListener([owner] {
        if (SliderMenuAdHandler* h = owner.Get())
            h->OnSliderAdClose();
    });
    panel->gameObject()->SetActive(false);

    // With no icon parent, as on the race's canvas, iconImage and SliderMenuAdIcon keep the values
    // the handler was created with.
    if (iconParent) {
        Button* icon = DefaultControls::CreateButton("MoreGamesIcon", iconParent, "", kIconSize);
        Place(icon->gameObject(), kIconCentre);
        if (Image* plate = icon->GetComponent<Image>()) {
            plate->color = UiStyle::kAccent;
            UiStyle::Round(plate, UiStyle::kButtonCorner);
        }
        // The picture is 120 - 12 = 108 units wide and high and centred, which leaves a 6-unit rim
        // of the accent plate on each side.
        handler->iconImage = Picture("IconPicture", icon->transform(), kIconSize - Vector2{12.0f, 12.0f}, {0.0f, 0.0f});
        handler->iconImage->raycastTarget = false;
        icon->onClick.AddListener([owner] {
            if (SliderMenuAdHandler* h = owner.Get())
                h->OnIconClick();
        });
        handler->SliderMenuAdIcon = icon->gameObject();
        icon->gameObject()->SetActive(false);
    }
    return handler;
}

SliderMenuAdHandler* HouseAdPages::BuildRaceSlider()
{
    Canvas* canvas = DefaultControls::CreateCanvas("MoreGamesCanvas", {1280.0f, 720.0f}, kRaceSliderSortingOrder);
    return BuildSlider(canvas->transform(), nullptr);
}

ExitGamePage* HouseAdPages::BuildExitPage(Transform* canvas)
{
    GameObject* root = nullptr;
    // The frame stores the full-screen backdrop in root and returns the panel inside it. The page
    // component goes on root, so switching root shows or hides the whole dialog.
    Image* panel = PopupFrame(root, "ExitGamePage", canvas, "QUIT GAME?", kExitPanel);
    auto* page = root->AddComponent<ExitGamePage>();
    root->AddComponent<BannerCover>();
    page->exitTexture = Picture("ExitPicture", panel->transform(), kExitPicture, {0.0f, 20.0f});
    Handle<ExitGamePage> target(page);
    // Turns a member function into a click listener: the outer lambda takes the operation, the
    // inner one keeps it with a copy of the handle and checks that handle at each click.
    const auto call = [target](void (ExitGamePage::*operation)()) {
        return [target, operation] {
            if (ExitGamePage* p = target.Get())
                (p->*operation)();
        };
    };
    // Picture makes a bare RawImage, so it is given a Button here, with itself as the graphic that
    // shows the button's states. Its raycastTarget is left alone, unlike on the carousel's pages,
    // because a tap on this picture is meant to do the same as GET THIS GAME.
    Button* open = page->exitTexture->gameObject()->AddComponent<Button>();
    open->SetTargetGraphic(page->exitTexture);
    open->onClick.AddListener(call(&ExitGamePage::openExitgameURL));
    ActionButton("Btn_ExitStore", panel->transform(), "GET THIS GAME", {300.0f, 72.0f}, {0.0f, -260.0f}, MenuUi::kRide,
                 call(&ExitGamePage::openExitgameURL));
    // Staying on the left, quitting on the right, as in the game's other quit dialogs.
    ActionButton("Btn_ExitCancel", panel->transform(), "NO", {200.0f, 72.0f}, {-340.0f, -260.0f},
                 UiStyle::kButtonQuiet, call(&ExitGamePage::cancleQuit));
    ActionButton("Btn_ExitQuit", panel->transform(), "YES", {200.0f, 72.0f}, {340.0f, -260.0f}, UiStyle::kButton,
                 call(&ExitGamePage::onExitPage));
    root->SetActive(false);
    return page;
}
