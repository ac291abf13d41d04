#pragma once
// Turns the pointers of the input state into UI events, once a frame at its start. Fingers are
// the pointers while any touch is down; otherwise the left mouse button is, and the mouse also
// hovers. A press goes to the top-most raycast target under the pointer (the later canvas in
// drawing order, and within a canvas the later element in hierarchy order); a release over the
// same clickable object clicks it. Hidden elements (a zero scale on themselves or an ancestor)
// and inactive objects are never hit. A raycast target that is not clickable, such as a pop-up's
// backdrop or a disabled button, still catches the pointer, so nothing under it is clicked.
//
// The keyboard moves a focus between the controls on screen (those whose centre no pop-up or
// other element covers): the arrow keys to the nearest one in their direction, Tab and Shift+Tab
// through them in reading order, Return presses the focused one as a click would, and the back
// key (Escape) presses the top-most control marked as a back button. A press of the mouse or a
// finger ends keyboard use and clears the focus; while the keys are in use, a focus that leaves
// the screen (its page closed, a pop-up opened over it) moves to the first control of what is
// shown now, and comes back when its page shows again.
//
// Add it to the engine after the input system: it reads the state the input system filled in the
// same BeginFrame.

#include "platform/core/EngineSubsystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

class Canvas;
class GameObject;
class Graphic;
class InputState;
class InputSystem;
class World;

class EventSystem final : public EngineSubsystem {
public:
    struct RaycastResult {
        GameObject* gameObject = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        explicit operator bool() const { return gameObject != nullptr; }
    };

    EventSystem(World& world, InputSystem& input);

    // The event system of the current engine, or null.
    static EventSystem* current();

    // scene data
    float pixelDragThreshold = 10.0f;  // screen pixels a pointer moves before a drag begins

    // The top-most raycast target at this screen point.
    RaycastResult Raycast(Vector2 screenPoint) const;
    // True while the mouse or any finger is over a raycast target (so a tap on the 3D view
    // can be told apart from a tap on a button).
    bool IsPointerOverGameObject() const;

    // Clicks the clickable object (button, toggle, drop-down) with this name as a press and a
    // release at its centre would, for scripts and tests. Refused with an error line when no such
    // object exists or the one found is inactive, hidden by a zero scale, off any canvas or not
    // interactable; whether another element covers it is not checked. Among several objects
    // of the name the first that can be clicked is used.
    bool ClickByName(std::string_view objectName);
    int namedClicksDelivered() const { return m_namedClicksDelivered; }
    int namedClicksRefused() const { return m_namedClicksRefused; }

    // keyboard focus
    GameObject* selectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // Where an element of a canvas lies on the screen, pixels from the bottom left; empty when it
    // is not on a visible canvas.
    std::optional<Rect> ScreenRect(const GameObject& go) const;

    void BeginFrame() override;

private:
    struct Focusable {
        GameObject* gameObject = nullptr;
        Rect screenRect;
        bool backButton = false;
    };
    // The navigable controls the pointer could reach now, in drawing order.
    std::vector<Focusable> Reachable() const;
    void Navigate(const InputState& state);
    void Submit(GameObject& go);

    void ProcessTouches(const InputState& state);
    void ProcessMouse(const InputState& state);
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position, bool allowClick);
    void UpdateHover(Vector2 position);
    Vector2 screenSize() const;

    World& m_world;
    InputSystem& m_input;
    std::map<int, PointerEventData> m_pointers;
    Handle<GameObject> m_hovered;
    Handle<GameObject> m_selected;
    Handle<GameObject> m_remembered;  // lost the focus to the page shown now
    bool m_keyboardInUse = false;
    int m_namedClicksDelivered = 0;
    int m_namedClicksRefused = 0;
};
