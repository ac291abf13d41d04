/*
 * Computes where an element lies from its anchors, pivot, anchored position and size delta.
 * RectInParent does the layout, and LocalRect and LocalToParent re-express its result around the
 * pivot. rect() and localToCanvas() feed them by recursing through the parents until a root canvas
 * or a parent that is no RectTransform ends the walk. Nothing is cached, so each query repeats
 * that walk.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Stretch()
{
    m_anchorMin = Vector2::zero();
    m_anchorMax = Vector2::one();
    m_sizeDelta = Vector2::zero();
    m_anchoredPosition = Vector2::zero();
}

Rect RectTransform::RectInParent(const Rect& parentRect) const
{
    const float minX = parentRect.x + parentRect.width * m_anchorMin.x;
    const float maxX = parentRect.x + parentRect.width * m_anchorMax.x;
    const float minY = parentRect.y + parentRect.height * m_anchorMin.y;
    const float maxY = parentRect.y + parentRect.height * m_anchorMax.y;
    // The size delta adds to the span between the anchors, so it is the full size when they
    // coincide. In a 200 by 100 parent at the origin, the default element moved to anchored
    // position (10, 0) has its pivot at (110, 50) and gives {60, 0, 100, 100}.
    const float width = maxX - minX + m_sizeDelta.x;
    const float height = maxY - minY + m_sizeDelta.y;
    // The anchored position is the pivot's offset from the anchor reference point.
    const float refX = minX + (maxX - minX) * m_pivot.x;
    const float refY = minY + (maxY - minY) * m_pivot.y;
    const float pivotX = refX + m_anchoredPosition.x;
    const float pivotY = refY + m_anchoredPosition.y;
    return {pivotX - width * m_pivot.x, pivotY - height * m_pivot.y, width, height};
}

Rect RectTransform::LocalRect(const Rect& parentRect) const
{
    const Rect r = RectInParent(parentRect);
    return {-r.width * m_pivot.x, -r.height * m_pivot.y, r.width, r.height};
}

Affine2D RectTransform::LocalToParent(const Rect& parentRect) const
{
    const Rect r = RectInParent(parentRect);
    const Vector2 pivotPoint{r.x + r.width * m_pivot.x, r.y + r.height * m_pivot.y};
    const Vector3 scale = localScale();
    return Affine2D::TRS(pivotPoint, localEulerAngles().z, {scale.x, scale.y});
}

bool RectTransform::isCanvasRoot() const
{
    const Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->isRootCanvas();
}

Rect RectTransform::rect() const
{
    if (isCanvasRoot()) {
        const Vector2 size = gameObject()->GetComponent<Canvas>()->size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    // Without a RectTransform parent the anchors span nothing, leaving the size delta as the size.
    return LocalRect(parentRect ? parentRect->rect() : Rect{});
}

Affine2D RectTransform::localToCanvas() const
{
    if (isCanvasRoot())
        return Affine2D::Identity();
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    if (!parentRect)
        return LocalToParent(Rect{});
    // The right-hand transform applies first: own space to parent, then parent to canvas.
    return parentRect->localToCanvas() * LocalToParent(parentRect->rect());
}
