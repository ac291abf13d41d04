/*
 * Draws a rectangular outline around whichever element has the keyboard focus. Create makes a
 * canvas of its own with four thin bars, and LateUpdate moves them around the focused element each
 * frame or hides them when there is nothing to outline. The bars ignore the pointer, so they never
 * block the element beneath.
 */
#include "scenes/common/FocusMark.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/common/UiStyle.h"

namespace {

constexpr int kAboveEverything = 1000;  // sorting order of the mark's canvas

void Place(Image* edge, Vector2 lowerLeft, Vector2 size)
{
    auto* rect = static_cast<RectTransform*>(edge->transform());
    rect->SetAnchoredPosition(lowerLeft);
    rect->SetSizeDelta(size);
    edge->gameObject()->SetActive(true);
}

} // namespace

FocusMark* FocusMark::Create()
{
    Canvas* canvas = DefaultControls::CreateCanvas("FocusMarkCanvas", {1280, 720}, kAboveEverything);
    FocusMark* mark = canvas->gameObject()->AddComponent<FocusMark>();
    // The loop variable refers to the slot itself, so the assignment fills mark->edges.
    for (Image*& edge : mark->edges) {
        edge = DefaultControls::CreateImage("FocusEdge", canvas->transform(), {0, 0}, UiStyle::kFocus);
        edge->raycastTarget = false;
        // Pinned at the bottom left, a bar's anchored position is its own lower left corner, which
        // is what Place passes in.
        UiStyle::Pin(static_cast<RectTransform*>(edge->transform()), UiStyle::Edge::BottomLeft, {0, 0});
        edge->gameObject()->SetActive(false);
    }
    return mark;
}

void FocusMark::Hide()
{
    for (Image* edge : edges)
        if (edge && edge->gameObject()->activeSelf())
            edge->gameObject()->SetActive(false);
}

void FocusMark::LateUpdate()
{
    // Runs after the frame's Update calls, so the outline follows elements moved there without
    // lagging a frame.
    const EventSystem* events = EventSystem::current();
    const GameObject* focused = events ? events->selectedGameObject() : nullptr;
    const Canvas* canvas = GetComponent<Canvas>();
    if (!focused || !focused->activeInHierarchy() || !canvas) {
        Hide();
        return;
    }
    // A non-null focused object implies that events is non-null too.
    const std::optional<Rect> onScreen = events->ScreenRect(*focused);
    if (!onScreen || onScreen->width <= 0.0f || onScreen->height <= 0.0f) {
        Hide();
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The outline grows by gap plus thickness on each side: a gap of 4 and a thickness of 3 would
    // put its outer edge 7 units out.
    const Vector2 low = canvas->ScreenToCanvas(onScreen->min(), screen) - Vector2{kGap + kThickness, kGap + kThickness};
    const Vector2 high = canvas->ScreenToCanvas(onScreen->max(), screen) + Vector2{kGap + kThickness, kGap + kThickness};
    const Vector2 size = high - low;
    // The bars are bottom, top, left and right. Each spans the full outer length, so they overlap
    // at the corners and leave no notches.
    if (edges[0])
        Place(edges[0], low, {size.x, kThickness});
    if (edges[1])
        Place(edges[1], {low.x, high.y - kThickness}, {size.x, kThickness});
    if (edges[2])
        Place(edges[2], low, {kThickness, size.y});
    if (edges[3])
        Place(edges[3], {high.x - kThickness, low.y}, {kThickness, size.y});
}
