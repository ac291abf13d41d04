#pragma once
// The root of a screen of UI, drawn over the 3D view (screen-space overlay). Its elements are
// laid out in canvas units: with ScaleWithScreenSize the canvas keeps the reference resolution's
// proportions, scaled to the screen by its width, its height or a blend of both. Canvases draw in
// ascending sorting order (the earlier-created first among equals), each canvas's elements in
// hierarchy order, so what comes later is on top.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/RectTransform.h"

#include <vector>

class World;

class Canvas : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }
    // Listed by the world while live, for the renderer.
    const std::type_info* registryKind() const override { return &typeid(Canvas); }

    enum class RenderMode { ScreenSpaceOverlay };
    // Expand: the reference resolution always fits inside the screen, which adds canvas units
    // on the longer side (a wide window gets more width, a tall one more height), so a layout
    // made for the reference stays whole at any aspect.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    // One visible element of the canvas as the renderer and the event system see it.
    struct Element {
        RectTransform* rectTransform = nullptr;
        Rect rect;               // in the element's own space (origin at its pivot), canvas units
        Affine2D localToCanvas;  // element space -> canvas units, origin at the bottom left
        int depth = 0;           // 0 for the canvas itself
    };

    // scene data
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};  // canvas units the layout was made for
    float matchWidthOrHeight = 0.0f;  // 0 scales by the width, 1 by the height, between: a blend
    float constantScaleFactor = 1.0f; // pixels per canvas unit with ConstantPixelSize
    int sortingOrder = 0;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screenPixels) const;
    // The canvas's size in canvas units on that screen, and on the current one.
    Vector2 SizeOn(Vector2 screenPixels) const { return screenPixels / ScaleFactor(screenPixels); }
    Vector2 size() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenPixels) const { return screenPoint / ScaleFactor(screenPixels); }
    Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screenPixels) const { return canvasPoint * ScaleFactor(screenPixels); }

    // True when no ancestor holds a canvas; nested canvases draw as part of their root.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // The canvas and its elements in drawing order, skipping inactive objects and any subtree
    // whose root has a zero x or y scale (hidden pages). Objects without a RectTransform and
    // their children are not part of the UI.
    std::vector<Element> CollectVisibleElements(Vector2 screenPixels) const;
    // The same into `out` (cleared first), reusing its storage frame after frame.
    void CollectVisibleElements(Vector2 screenPixels, std::vector<Element>& out) const;

    // Active root canvases in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);

    // A scale this small on x or y hides the element and its children.
    static bool IsZeroScale(const Transform& t);
};
