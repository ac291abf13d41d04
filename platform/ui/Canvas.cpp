/*
 * Works out the pixels per canvas unit for a given screen, and flattens the objects under a canvas
 * into a list in drawing order. The list comes from one walk down from the root, so each element
 * is laid out against the rectangle just computed for its parent. ScaleFactor feeds that walk
 * through SizeOn, which sets the root's rectangle.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace {

// Below this a scale counts as zero: pages are hidden with a scale of exactly 0.
constexpr float kZeroScale = 1e-6f;

// Depth first, parent before children. Testing activeSelf is enough, since the walk starts from an
// active root and never enters a skipped child.
void Collect(const RectTransform& parent, const Rect& parentRect, const Affine2D& parentToCanvas, int depth,
             std::vector<Canvas::Element>& out)
{
    for (Transform* child : parent.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject()->activeSelf() || Canvas::IsZeroScale(*rt))
            continue;
        Canvas::Element e;
        e.rectTransform = rt;
        e.rect = rt->LocalRect(parentRect);
        e.localToCanvas = parentToCanvas * rt->LocalToParent(parentRect);
        e.depth = depth;
        out.push_back(e);
        // Passes the local copy, not out.back(): the recursion grows the vector, and a
        // reallocation would leave references into it dangling.
        Collect(*rt, e.rect, e.localToCanvas, depth + 1, out);
    }
}

} // namespace

float Canvas::ScaleFactor(Vector2 screenPixels) const
{
    // Guards the divisions and logarithms below; the fallback stays above zero because SizeOn
    // divides by it.
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screenPixels.x <= 0.0f || screenPixels.y <= 0.0f)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    // With a 1280x720 reference, a 1920x1440 screen gives ratios 1.5 and 2; taking 1.5 makes the
    // canvas 1280x960 units.
    if (scaleMode == ScaleMode::Expand)
        return Mathf::Min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
    // Blend the two scales in log space, so that a match of 0.5 treats growing and shrinking alike.
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    // Ratios 2 and 0.5 have logs 1 and -1, so a match of 0.5 gives a factor of 1; a plain average
    // would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::size() const
{
    return SizeOn({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>())
            return false;
    return true;
}

RectTransform* Canvas::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::IsZeroScale(const Transform& t)
{
    const Vector3 s = t.localScale();
    return Mathf::Abs(s.x) < kZeroScale || Mathf::Abs(s.y) < kZeroScale;
}

std::vector<Canvas::Element> Canvas::CollectVisibleElements(Vector2 screenPixels) const
{
    std::vector<Element> out;
    CollectVisibleElements(screenPixels, out);
    return out;
}

void Canvas::CollectVisibleElements(Vector2 screenPixels, std::vector<Element>& out) const
{
    // Cleared before the early return, so an inactive canvas yields an empty list.
    out.clear();
    RectTransform* root = rectTransform();
    if (!root || !gameObject()->activeInHierarchy())
        return;
    const Vector2 canvasSize = SizeOn(screenPixels);
    Element e;
    e.rectTransform = root;
    e.rect = {0.0f, 0.0f, canvasSize.x, canvasSize.y};
    e.localToCanvas = Affine2D::Identity();
    out.push_back(e);
    Collect(*root, e.rect, e.localToCanvas, 1, out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world)
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.Registered<Canvas>())
        if (canvas->isRootCanvas() && canvas->rectTransform())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* x, const Canvas* y) { return x->sortingOrder < y->sortingOrder; });
    return canvases;
}
