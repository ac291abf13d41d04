/*
 * Builds a row of pages and their marks from the slider handler's pkgs, then moves the row every
 * frame. Update records the finger, Release turns the end of a drag into a new ShowingItem and a
 * snap speed, Glide moves Content, and MarkShownPage repaints the marks. delta.x serves twice, as
 * the finger's movement during a drag and as the glide speed afterwards, so Release must bring it
 * into range before Glide uses it. Pages, marks and pkgs share one order, and a single index
 * serves all three.
 */
#include "services/promo/SliderView_Quorvel.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/SliderMenuAdHandler.h"
#include "services/promo/SliderView_Item_quorvel.h"

namespace {

Vector2 Finger()
{
    const Vector3 p = Input::mousePosition();
    return {p.x, p.y};
}

} // namespace

void SliderView_Quorvel::Awake()
{
    Instance = this;
}

void SliderView_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void SliderView_Quorvel::OnEnable()
{
    // A speed of zero would leave the row where it stands. At 100 units a frame, a 1280-unit page
    // is crossed in 13 frames.
    delta.x = kFastestSnap;
    // Games the record gained since the carousel was first opened get their pages now.
    const SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance;
    // Comparing sizes is enough because BuildOffers only ever appends. Before Start has run, the
    // building is left to Start, so it is not done twice.
    if (m_started && handler && handler->pkgs.size() != items.size())
        BuildPages();
}

void SliderView_Quorvel::Start()
{
    m_started = true;
    BuildPages();
}

void SliderView_Quorvel::BuildPages()
{
    for (GameObject* page : items)
        Destroy(page);
    items.clear();
    SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance;
    if (handler) {
        // The marks are listed in the handler, not here, so a rebuild has to clear them there to
        // keep them level with the pages.
        for (Image* dot : handler->Dots)
            Destroy(dot->gameObject());
        handler->Dots.clear();
    }
    // One page per offered game, so that a page, its mark and the store button's package always
    // agree, whatever the record holds twice or the device has installed.
    const std::vector<std::string> offered = handler ? handler->pkgs : std::vector<std::string>{};
    const float width = referenceResolution.x;
    for (const std::string& package : offered) {
        GameObject* page = itemPrefab.Instantiate(Content ? Content->transform() : nullptr);
        // Stops at the first page that cannot be made; childCount then covers just the pages that
        // exist.
        if (!page)
            break;
        auto* rect = static_cast<RectTransform*>(page->transform());
        // Anchors and pivot on the left edge make a page's x its left side, with the height
        // stretched to the row. At width 1280 the third page, made when items holds two, starts at
        // 2560.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({width, 0.0f});
        rect->SetAnchoredPosition({width * static_cast<float>(items.size()), 0.0f});
        page->transform()->SetLocalScale(Vector3::one());
        if (auto* item = page->GetComponent<SliderView_Item_quorvel>()) {
            item->MainView = ScrollView;
            // A missing picture leaves the page empty, and so does a file that is no longer an
            // acceptable picture (the pass checked it in full when it arrived).
            const std::filesystem::path file = PromoMedia::DataFile(SliderMenuAdHandler::PictureFileOf(package));
            if (item->picture && PromoMedia::CheckPictureHeader(file).empty())
                item->picture->texture = TextureRef{.name = file.string()};
        }
        items.push_back(page);
        if (handler && dotRow) {
            Image* dot = DefaultControls::CreateImage("Dot", dotRow, dotSize, Color::white());
            dot->raycastTarget = false;
            handler->Dots.push_back(dot);
        }
    }
    childCount = static_cast<int>(items.size());
    if (Content)
        Content->SetSizeDelta({static_cast<float>(childCount) * width, 0.0f});
    if (handler && dotRow) {
        // Centres the marks on the row's middle: a size of 22 gives a step of 39.6, so three marks
        // sit at -39.6, 0 and 39.6.
        const float step = dotSize.x * 1.8f;
        for (std::size_t i = 0; i < handler->Dots.size(); ++i)
            static_cast<RectTransform*>(handler->Dots[i]->transform())
                ->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(handler->Dots.size() - 1) * 0.5f) * step, 0.0f});
    }
    // No page has this number, so the next MarkShownPage paints the new marks even if ShowingItem
    // is unchanged.
    PreviousItem = -1;
}

void SliderView_Quorvel::Update()
{
    if (Input::GetMouseButtonDown(0)) {
        // Both start at the same point, so the frame of the press counts no movement.
        lastPos = firstPos = Finger();
        isDragging = true;
    }
    // The flag leaves out a press that was already held when OnIconClick opened the slider, for
    // which firstPos would be stale.
    if (Input::GetMouseButton(0) && isDragging) {
        delta = Finger() - lastPos;
        lastPos = Finger();
    }
    // Comes before Glide, which then already heads for the newly chosen page in this frame.
    if (Input::GetMouseButtonUp(0) && isDragging)
        Release(Finger());
    Glide();
    MarkShownPage();
}

void SliderView_Quorvel::Release(Vector2 finger)
{
    if (delta.x > 0.0f) {
        PreviousPage();
    } else if (delta.x < 0.0f) {
        NextPage();
    } else {
        // The finger had come to rest, so the whole drag decides. On a screen 1280 pixels wide it
        // must exceed 320 pixels; exactly 320 stays on the page.
        const float dx = finger.x - firstPos.x;
        if (Mathf::Abs(dx) > static_cast<float>(Screen::width() / 4)) {
            if (dx > 0.0f)
                PreviousPage();
            else
                NextPage();
        }
        delta.x = kSlowSnap;
    }
    // Only the size matters from here, as Glide takes the absolute value. A last movement of -12
    // becomes 50, -70 stays, and 400 becomes 100.
    const float speed = Mathf::Abs(delta.x);
    if (speed < kSlowestSnap)
        delta.x = kSlowSnap;
    else if (speed > kFastestSnap)
        delta.x = kFastestSnap;
    isDragging = false;
}

void SliderView_Quorvel::Glide()
{
    if (!Content)
        return;
    // The row moves left as page numbers rise: page 2 at width 1280 rests at -2560.
    const float target = -static_cast<float>(ShowingItem) * referenceResolution.x;
    if (isDragging) {
        // The row follows the finger from where the drag began, in canvas units.
        const float viewport = ScrollView ? ScrollView->rect().width : referenceResolution.x;
        // A 1280-unit viewport on a screen 2560 pixels wide gives 0.5, so the row keeps pace with
        // the finger.
        const float unitsPerPixel = Screen::width() > 0 ? viewport / static_cast<float>(Screen::width()) : 1.0f;
        Content->SetAnchoredPosition({target + (lastPos.x - firstPos.x) * unitsPerPixel, 0.0f});
        return;
    }
    const float x = Content->anchoredPosition().x;
    const float step = Mathf::Abs(delta.x);
    // When less than a step remains the row lands exactly on the target; otherwise it would swing
    // to and fro around it. From -1250 towards -1280 at 50 a frame, it lands at once.
    Content->SetAnchoredPosition({Mathf::Abs(target - x) < step ? target : x + (target > x ? step : -step), 0.0f});
}

void SliderView_Quorvel::MarkShownPage()
{
    if (ShowingItem == PreviousItem)
        return;
    PreviousItem = ShowingItem;
    const SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance;
    if (!handler)
        return;
    for (std::size_t i = 0; i < handler->Dots.size(); ++i) {
        const bool shown = static_cast<int>(i) == ShowingItem;
        handler->Dots[i]->sprite = shown ? CheckedImage : UnCheckedImage;
        handler->Dots[i]->color = shown ? checkedTint : uncheckedTint;
    }
}

// Wraps round: from page 0 of 3 it goes to page 2. With no pages the number is left alone, since
// there is nothing valid to move to.
void SliderView_Quorvel::PreviousPage()
{
    if (childCount > 0)
        ShowingItem = ShowingItem <= 0 ? childCount - 1 : ShowingItem - 1;
}

void SliderView_Quorvel::NextPage()
{
    if (childCount > 0)
        ShowingItem = ShowingItem >= childCount - 1 ? 0 : ShowingItem + 1;
}

void SliderView_Quorvel::Arrow(std::string_view arrowType)
{
    if (arrowType == "Left")
        PreviousPage();
    else if (arrowType == "Right")
        NextPage();
}

void SliderView_Quorvel::SnapTo(RectTransform* target)
{
    if (!Content || !ScrollView || !target)
        return;
    // Positions are computed from the layout on demand, so it is always up to date here.
    const std::optional<Affine2D> toViewport = ScrollView->localToCanvas().Inverse();
    // A viewport whose transform cannot be inverted, such as one scaled to zero, leaves the row
    // where it is.
    if (!toViewport)
        return;
    // Both points go through canvas space into the viewport's own space, so that they can be
    // subtracted.
    const Vector2 content = toViewport->Apply(Content->localToCanvas().Apply({0.0f, 0.0f}));
    const Vector2 page = toViewport->Apply(target->localToCanvas().Apply(target->rect().center()));
    Content->SetAnchoredPosition({content.x - page.x - static_cast<float>(Screen::width() / 2), 0.0f});
}
