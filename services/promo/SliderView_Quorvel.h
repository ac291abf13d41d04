#pragma once
// The more-games carousel: one full-width page per offered game in a row (Content) that snaps to
// the page shown. A drag of the finger (or the mouse) moves the row with it; on release, the last
// movement's direction picks the neighbour page, or, after a drag that came to rest, a drag of more
// than a quarter of the screen does. The row then glides to its page at the snap speed, and the
// page marks follow.

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

#include <string_view>
#include <vector>

class GameObject;
class RectTransform;
class Transform;

class SliderView_Quorvel : public Component {
public:
    static inline SliderView_Quorvel* Instance = nullptr;

    // Snap speeds, in canvas units a frame: the slowest and fastest glide, the one after a release
    // that came to rest, and the one each opening starts with.
    static constexpr float kSlowestSnap = 30.0f;
    static constexpr float kSlowSnap = 50.0f;
    static constexpr float kFastestSnap = 100.0f;

    // scene data
    RectTransform* Content = nullptr;     // the row of pages
    RectTransform* ScrollView = nullptr;  // the viewport
    Prefab itemPrefab;                    // a page; its root carries a SliderView_Item_quorvel
    Transform* dotRow = nullptr;          // ours: where the page marks are made
    Vector2 referenceResolution{1280.0f, 720.0f};  // canvas units; its width is a page's width
    Sprite CheckedImage;
    Sprite UnCheckedImage;
    Color checkedTint = Color::white();    // ours: the marks' colours
    Color uncheckedTint = Color::white();
    Vector2 dotSize{22.0f, 22.0f};         // ours: a mark, canvas units

    // state
    std::vector<GameObject*> items;
    int childCount = 0;
    int ShowingItem = 0;
    int PreviousItem = -1;
    bool isDragging = false;
    Vector2 delta;  // the finger's last movement in a frame, screen pixels; its x is also the snap speed
    Vector2 lastPos;
    Vector2 firstPos;

    // "Left": the previous page, "Right": the next, both wrapping round; other texts do nothing.
    void Arrow(std::string_view arrowType);
    // Puts the row so that `target` (a page) sits in the middle of the viewport at once.
    void SnapTo(RectTransform* target);

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildPages();
    void PreviousPage();
    void NextPage();
    void Release(Vector2 finger);
    void Glide();
    void MarkShownPage();

    bool m_started = false;
};
