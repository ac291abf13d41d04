#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle by
// anchors (0..1 of the parent's size), a pivot (0..1 of its own size), an anchored position and a
// size delta, in canvas units (pixels of the canvas's reference resolution). The element's local
// scale and its rotation about z act around the pivot; its Transform local position is not used
// for layout. A root canvas's rectangle is the whole canvas.

#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Affine2D.h"

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { m_anchorMin = min; m_anchorMax = max; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vector2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }
    // Anchors at the parent's corners and no size delta: the element covers its parent.
    void Stretch();

    // The rectangle in the parent's rectangle space, before this element's own rotation and scale.
    Rect RectInParent(const Rect& parentRect) const;
    // The same rectangle in this element's own space, whose origin is the pivot.
    Rect LocalRect(const Rect& parentRect) const;
    // From this element's own space to the parent's rectangle space: scale and z rotation about
    // the pivot, then the pivot's place in the parent.
    Affine2D LocalToParent(const Rect& parentRect) const;

    // Queries that walk up to the root canvas (the renderer and the event system walk down
    // instead, see Canvas::CollectVisibleElements):
    // this element's rectangle in its own space
    Rect rect() const;
    // from this element's own space to its root canvas (canvas units, origin at the bottom left)
    Affine2D localToCanvas() const;
    // True for a root canvas, whose rectangle is the canvas itself.
    bool isCanvasRoot() const;

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
};
