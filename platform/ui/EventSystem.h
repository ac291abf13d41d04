#pragma once
// Turns the pointers of the input state into UI events, once a frame at its start. Fingers are
// the pointers while any touch is down; otherwise the left mouse button is, and the mouse also
// hovers. A press goes to the top-most raycast target under the pointer (the later canvas in
// drawing order, and within a canvas the later element in hierarchy order); a release over the
// same clickable object clicks it. Hidden elements (a zero scale on themselves or an ancestor)
// and inactive objects are never hit. A raycast target that is not clickable, such as a pop-up's
// backdrop or a disabled button, still catches the pointer, so nothing under it is clicked.
//
// Add it to the engine after the input system: it reads the state the input system filled in the
// same BeginFrame.

#include "platform/core/EngineSubsystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <string>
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
    // The names of the clicks the input asked for (a script's "click NAME") that were refused,
    // oldest first: a run driven by a script takes one as a failure of the script.
    const std::vector<std::string>& refusedInputClicks() const { return m_refusedInputClicks; }

    void BeginFrame() override;

private:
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
    int m_namedClicksDelivered = 0;
    int m_namedClicksRefused = 0;
    std::vector<std::string> m_refusedInputClicks;
};
