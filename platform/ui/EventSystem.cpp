/*
 * Turns the frame's input into handler calls: touches or the mouse first, then clicks requested by
 * name, then the keyboard. Press, Move and Release share one event record per pointer id in
 * m_pointers, which Press creates and Release removes. A pointer's target is found by a raycast
 * and a climb through the parents to the first object with an enabled handler. Keyboard submits
 * and named clicks build their own event data and never enter m_pointers, but send the same down,
 * up and click sequence.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

GameObject* ParentObject(const GameObject& go)
{
    const Transform* parent = go.transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// The components of the object that answer interface I and take events now.
template <typename I>
std::vector<I*> HandlersOn(const GameObject& go)
{
    // Gathered into a list of its own, so callbacks do not run while the object's component list
    // is being walked.
    std::vector<I*> out;
    for (const auto& c : go.components())
        if (c->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<I*>(c.get()))
                out.push_back(handler);
    return out;
}

// The object under the pointer or the first of its parents that answers I.
template <typename I>
GameObject* FindHandler(GameObject* go)
{
    // The climb starts at the object itself. One whose handlers are all disabled is passed over,
    // and the search goes on with its parent.
    for (; go; go = ParentObject(*go))
        if (!HandlersOn<I>(*go).empty())
            return go;
    return nullptr;
}

// Calls fn on each enabled handler of this one object, without climbing. A null target is allowed,
// so callers pass search results straight in. Activity is checked once, before the first call: a
// handler that deactivates the object does not stop its siblings in this round, but the next
// Execute on it does nothing.
template <typename I, typename Fn>
void Execute(GameObject* go, Fn&& fn)
{
    if (!go || !go->activeInHierarchy())
        return;
    for (I* handler : HandlersOn<I>(*go))
        fn(*handler);
}

// Parents come before their children and siblings keep their order, which decides the first
// candidate in ClickByName.
template <typename Fn>
void VisitIncludingInactive(GameObject& go, Fn& visit)
{
    visit(go);
    for (Transform* child : go.transform()->children())
        VisitIncludingInactive(*child->gameObject(), visit);
}

// Disabled components count here, so that ClickByName can report a disabled control as such
// instead of saying that none of the name exists.
bool IsClickable(const GameObject& go)
{
    for (const auto& c : go.components())
        if (dynamic_cast<const IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

// The canvas is set only when the refusal is empty.
struct ClickCheck {
    std::string refusal;       // empty when the object can be clicked
    Canvas* canvas = nullptr;  // its root canvas
};

// Why a script cannot click this object, if it cannot.
ClickCheck CheckClickable(GameObject& go)
{
    if (!go.activeInHierarchy())
        return {"it is inactive"};
    // Climbs from the object to its root canvas. Every object on the way must have a
    // RectTransform, and those below the root canvas must not have a zero scale. The checks on the
    // control itself wait until the canvas is found, so a hidden parent is reported before a
    // control that is not interactable.
    for (GameObject* at = &go; at; at = ParentObject(*at)) {
        if (!dynamic_cast<RectTransform*>(at->transform()))
            return {"it is not on a canvas"};
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
            if (!canvas->isActiveAndEnabled())
                return {"its canvas is disabled"};
            if (const auto* selectable = go.GetComponent<Selectable>(); selectable && !selectable->IsInteractable())
                return {"it is not interactable"};
            if (HandlersOn<IPointerClickHandler>(go).empty())
                return {"it is disabled"};
            return {{}, canvas};
        }
        if (Canvas::IsZeroScale(*at->transform()))
            return {at == &go ? "it is hidden (zero scale)" : "it is hidden (zero scale on \"" + at->name + "\")"};
    }
    return {"it is not on a canvas"};
}

} // namespace

EventSystem::EventSystem(World& world, InputSystem& input) : m_world(world), m_input(input) {}

EventSystem* EventSystem::current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSubsystem<EventSystem>() : nullptr;
}

Vector2 EventSystem::screenSize() const
{
    const InputState& state = m_input.state();
    return {static_cast<float>(state.screenWidth), static_cast<float>(state.screenHeight)};
}

EventSystem::RaycastResult EventSystem::Raycast(Vector2 screenPoint) const
{
    const Vector2 screen = screenSize();
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(m_world);
    // Both loops run backwards because the lists are in drawing order: the last drawn lies on top
    // and is tested first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Converted for each canvas separately, as the result depends on that canvas's own mapping
        // from the screen.
        const Vector2 point = (*canvas)->ScreenToCanvas(screenPoint, screen);
        const std::vector<Canvas::Element> elements = (*canvas)->CollectVisibleElements(screen);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            GameObject* go = e->rectTransform->gameObject();
            Graphic* target = nullptr;
            // One enabled graphic that takes raycasts is enough, and the first found is reported.
            // An object without any lets the pointer through to what was drawn before it.
            for (Graphic* g : go->GetComponents<Graphic>())
                if (g->raycastTarget && g->isActiveAndEnabled()) {
                    target = g;
                    break;
                }
            if (!target)
                continue;
            // The point is taken into the element's own space, so a rotated or scaled rectangle is
            // tested by its real shape. A transform without an inverse cannot be hit.
            const auto canvasToLocal = e->localToCanvas.Inverse();
            if (canvasToLocal && e->rect.Contains(canvasToLocal->Apply(point)))
                return {go, target, *canvas};
        }
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject() const
{
    const InputState& state = m_input.state();
    for (const Touch& t : state.touches())
        if (Raycast(t.position))
            return true;
    // The mouse counts only while no finger is down, matching the choice made in BeginFrame.
    return state.touches().empty() && state.mousePresent && Raycast(state.mousePosition);
}

void EventSystem::BeginFrame()
{
    const InputState& state = m_input.state();
    if (!state.touches().empty())
        ProcessTouches(state);
    else
        ProcessMouse(state);
    // Walks a copy, because the handlers run by a click may lead to changes in the list of names.
    for (const std::string& name : std::vector<std::string>(state.namedClicks))
        ClickByName(name);
    // Comes last, so the focus is worked out on the page that this frame's clicks have left
    // showing.
    Navigate(state);
}

// ---------------------------------------------------------------------------------------------
// keyboard focus

void EventSystem::SetSelectedGameObject(GameObject* go)
{
    // Does not switch keyboard use on. If the control is reachable, the first arrow or Tab key
    // moves on from it instead of only bringing the focus up.
    m_selected = go;
}

std::optional<Rect> EventSystem::ScreenRect(const GameObject& go) const
{
    auto* rt = dynamic_cast<RectTransform*>(go.transform());
    if (!rt)
        return std::nullopt;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = &go; at && !canvas; at = ParentObject(*at))
        if (const auto* c = at->GetComponent<Canvas>(); c && c->isRootCanvas())
            canvas = c;
    if (!canvas)
        return std::nullopt;
    const Affine2D toCanvas = rt->localToCanvas();
    const Rect local = rt->rect();
    const Vector2 screen = screenSize();
    // Starts inside out, so the first corner replaces both limits. All four corners are needed
    // because the element may be rotated: the result is the upright box around it, so 100 by 40
    // turned a quarter becomes 40 by 100 on an unscaled canvas.
    Vector2 low{1e30f, 1e30f};
    Vector2 high{-1e30f, -1e30f};
    for (const Vector2 corner : {local.min(), local.max(), Vector2{local.x, local.y + local.height},
                                 Vector2{local.x + local.width, local.y}}) {
        const Vector2 p = canvas->CanvasToScreen(toCanvas.Apply(corner), screen);
        low = {Mathf::Min(low.x, p.x), Mathf::Min(low.y, p.y)};
        high = {Mathf::Max(high.x, p.x), Mathf::Max(high.y, p.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<EventSystem::Focusable> EventSystem::Reachable() const
{
    std::vector<Focusable> out;
    const Vector2 screen = screenSize();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(m_world)) {
        for (const Canvas::Element& e : canvas->CollectVisibleElements(screen)) {
            GameObject* go = e.rectTransform->gameObject();
            const auto* selectable = go->GetComponent<Selectable>();
            if (!selectable || !selectable->IsInteractable() || selectable->navigation == Selectable::Navigation::None ||
                HandlersOn<IPointerClickHandler>(*go).empty())
                continue;
            const std::optional<Rect> rect = ScreenRect(*go);
            if (!rect)
                continue;
            // Reachable when nothing covers its centre: the pointer would press it there.
            GameObject* hit = Raycast(rect->center()).gameObject;
            // A hit on a child, such as a graphic inside the control, counts as a hit on the
            // control, so the climb goes from the hit object upwards.
            while (hit && hit != go)
                hit = ParentObject(*hit);
            if (hit == go)
                out.push_back({go, *rect, selectable->backButton});
        }
    }
    return out;
}

namespace {

// Reading order: rows from the top of the screen, left to right within a row.
bool ReadsBefore(const Rect& a, const Rect& b)
{
    constexpr float kRowPixels = 12.0f;
    const float ay = a.center().y;
    const float by = b.center().y;
    // Screen y grows upwards, so the larger value is the higher row.
    if (Mathf::Abs(ay - by) > kRowPixels)
        return ay > by;
    return a.center().x < b.center().x;
}

} // namespace

void EventSystem::Navigate(const InputState& state)
{
    // Done before the keys are read, so a key pressed in the same frame starts again from no
    // focus.
    if (state.GetMouseButtonDown(0) || !state.touches().empty()) {
        m_keyboardInUse = false;
        m_selected = Handle<GameObject>();
        m_remembered = Handle<GameObject>();
    }
    // One arrow acts per frame. If several go down together, the order of these tests decides.
    Vector2 direction;
    if (state.GetKeyDown(KeyCode::UpArrow))
        direction = {0.0f, 1.0f};
    else if (state.GetKeyDown(KeyCode::DownArrow))
        direction = {0.0f, -1.0f};
    else if (state.GetKeyDown(KeyCode::LeftArrow))
        direction = {-1.0f, 0.0f};
    else if (state.GetKeyDown(KeyCode::RightArrow))
        direction = {1.0f, 0.0f};
    const bool arrow = direction.x != 0.0f || direction.y != 0.0f;
    const bool tab = state.GetKeyDown(KeyCode::Tab);
    const bool submit = state.GetKeyDown(KeyCode::Return);
    const bool back = state.GetKeyDown(Input::backKey);
    // Building the list of controls costs a raycast for each candidate, so frames without keyboard
    // use stop here.
    if (!arrow && !tab && !submit && !back && !m_keyboardInUse)
        return;

    std::vector<Focusable> controls = Reachable();
    if (back) {
        // Searched from the end, so the back button drawn last wins. This relies on drawing order
        // and has to come before the sort below.
        for (auto c = controls.rbegin(); c != controls.rend(); ++c)
            if (c->backButton) {
                Submit(*c->gameObject);
                return;
            }
    }
    // The back key alone acts on back buttons only; it does not bring the focus up.
    if (controls.empty() || (!arrow && !tab && !submit && !m_keyboardInUse))
        return;
    // Stays set after the key is released, so later frames keep checking the focus and move it
    // when its control is closed or covered, without another key press.
    m_keyboardInUse = true;
    std::sort(controls.begin(), controls.end(),
              [](const Focusable& a, const Focusable& b) { return ReadsBefore(a.screenRect, b.screenRect); });
    // Finds nothing when there is no focus yet, or when the focused control is no longer
    // reachable.
    const auto current = std::find_if(controls.begin(), controls.end(),
                                      [&](const Focusable& c) { return c.gameObject == m_selected.Get(); });
    if (current == controls.end()) {
        // Nothing focused on this screen. The control that lost the focus to the last page
        // takes it back when that page has gone (a pop-up closed); otherwise the first control
        // does. A key press only brings the focus up, it does not act yet.
        GameObject* lost = m_selected.Get();
        const auto remembered = std::find_if(controls.begin(), controls.end(),
                                             [&](const Focusable& c) { return c.gameObject == m_remembered.Get(); });
        m_selected = remembered != controls.end() ? remembered->gameObject : controls.front().gameObject;
        // Say Play has the focus and a pop-up covers it: Play is remembered and the pop-up's first
        // control takes over. Once the pop-up has gone, Play is found among the controls and gets
        // the focus back. With nothing lost, the earlier memory is kept.
        if (lost)
            m_remembered = lost;
        return;
    }
    if (submit) {
        Submit(*current->gameObject);
        return;
    }
    if (tab) {
        const bool backwards = state.GetKey(KeyCode::LeftShift) || state.GetKey(KeyCode::RightShift);
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(controls.size());
        const std::ptrdiff_t at = current - controls.begin();
        // Wraps at both ends. Going backwards adds n - 1 instead of subtracting 1, which keeps the
        // sum from turning negative: with 4 controls, from 0 it gives 3 % 4 = 3.
        m_selected = controls[static_cast<std::size_t>(((at + (backwards ? n - 1 : 1)) % n))].gameObject;
        return;
    }
    if (!arrow)
        return;
    // The nearest control in the arrow's direction, a step aside counting double.
    const Vector2 from = current->screenRect.center();
    const Focusable* best = nullptr;
    float bestScore = Mathf::Infinity;
    for (const Focusable& c : controls) {
        if (c.gameObject == current->gameObject)
            continue;
        const Vector2 d = c.screenRect.center() - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // A control must lie more than one pixel ahead in the arrow's direction. This rules out
        // those behind and those level with the focus.
        if (along <= 1.0f)
            continue;
        const float aside = Mathf::Abs(d.x * direction.y - d.y * direction.x);
        // For the right arrow, a control 100 to the right and level scores 100, while one 60 to
        // the right and 30 up scores 60 + 2 * 30 = 120, so the level one wins. On equal scores the
        // earlier in reading order is kept.
        const float score = along + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best)
        m_selected = best->gameObject;
}

// Each Execute checks anew that the object is active, so if the down or up handler deactivates it,
// no click follows. The position is the control's centre, or the default when it has no screen
// rectangle.
void EventSystem::Submit(GameObject& go)
{
    PointerEventData data;
    if (const std::optional<Rect> rect = ScreenRect(go))
        data.position = data.pressPosition = rect->center();
    data.pointerEnter = data.pointerPress = &go;
    data.eligibleForClick = true;
    Execute<IPointerDownHandler>(&go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    Execute<IPointerUpHandler>(&go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    Execute<IPointerClickHandler>(&go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ProcessTouches(const InputState& state)
{
    // A finger the back end lost without an end event lets go without a click; so does the
    // mouse once fingers take over.
    std::vector<int> gone;
    // The ids are gathered first because Release erases from the map, which would break a loop
    // running over it.
    for (const auto& [id, data] : m_pointers)
        if (!state.FindTouch(id))
            gone.push_back(id);
    for (int id : gone)
        Release(id, m_pointers[id].position, false);

    // A copy again, since the handlers called from this loop are free to act on the input.
    for (const Touch& t : std::vector<Touch>(state.touches())) {
        const bool known = m_pointers.contains(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Movement of a finger without a recorded press is ignored; it does not start a press
            // half way.
            if (known)
                Move(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            // Down and up within one frame still make a tap.
            if (!known)
                Press(t.fingerId, t.position);
            // Lets Release decide on the click: it still needs the finger to be over the pressed
            // object.
            Release(t.fingerId, t.position, true);
            break;
        case TouchPhase::Canceled:
            if (known)
                Release(t.fingerId, t.position, false);
            break;
        }
    }
}

void EventSystem::ProcessMouse(const InputState& state)
{
    // Reached only when no touch is left, so pointers other than the mouse are leftovers and are
    // let go without a click.
    std::vector<int> fingers;
    for (const auto& [id, data] : m_pointers)
        if (id != PointerEventData::kMousePointerId)
            fingers.push_back(id);
    for (int id : fingers)
        Release(id, m_pointers[id].position, false);

    constexpr int kId = PointerEventData::kMousePointerId;
    const Vector2 position = state.mousePosition;
    if (state.GetMouseButtonDown(0))
        Press(kId, position);
    // Letting go is read from the button no longer being held. A press that is already over when
    // this runs goes through Press and Release in one call and can still click.
    if (m_pointers.contains(kId)) {
        if (state.GetMouseButton(0))
            Move(kId, position);
        else
            Release(kId, position, true);
    }
    // Hovering follows the press and release, so it sees what their handlers have changed on
    // screen.
    if (state.mousePresent)
        UpdateHover(position);
}

void EventSystem::Press(int pointerId, Vector2 position)
{
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    GameObject* over = Raycast(position).gameObject;
    data.pointerEnter = over;
    GameObject* downTarget = FindHandler<IPointerDownHandler>(over);
    // An object that answers only clicks is still recorded as pressed, since Release compares the
    // click target with this field.
    data.pointerPress = downTarget ? downTarget : FindHandler<IPointerClickHandler>(over);
    data.pointerDrag = FindHandler<IDragHandler>(over);
    data.eligibleForClick = true;
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A press over nothing is stored too, with null targets, so later moves and the release find
    // their pointer. An entry already under this id is replaced.
    m_pointers[pointerId] = data;
}

void EventSystem::Move(int pointerId, Vector2 position)
{
    const auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end())
        return;
    PointerEventData& data = it->second;
    // Taken before the position is overwritten, as it is the step since the last call.
    data.delta = position - data.position;
    data.position = position;
    GameObject* dragTarget = data.pointerDrag.Get();
    // Measured from the press point, not from the last frame, so slow movement adds up: at a
    // threshold of 10, steps of 4 pixels in one direction start the drag on the third, at 12.
    if (dragTarget && !data.dragging && Vector2::Distance(position, data.pressPosition) >= pixelDragThreshold) {
        data.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging something else (a scroll area under a button) cancels the button's press.
        if (GameObject* press = data.pointerPress.Get(); press && press != dragTarget) {
            // The up event is sent now, and clearing pointerPress keeps Release from sending a
            // second one. When the pressed object is itself the drag target, it keeps its press
            // and may still be clicked.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = Handle<GameObject>();
        }
    }
    // The frame that begins a drag also sends its first drag event, since the flag is already set.
    // A pointer that holds still sends none.
    if (data.dragging && (data.delta.x != 0.0f || data.delta.y != 0.0f))
        Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(int pointerId, Vector2 position, bool allowClick)
{
    // The last position goes through Move first, so a final step can still start a drag, cancel a
    // press or send a drag event before the outcome is decided.
    Move(pointerId, position);
    const auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end())
        return;
    // Copied and erased before any handler runs, so this pointer is already finished if a handler
    // leads back into the event system.
    PointerEventData data = it->second;
    m_pointers.erase(it);

    GameObject* press = data.pointerPress.Get();
    // The pressed object gets its up event wherever the pointer is now, also when no click is
    // allowed.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Looked up after the up handlers, so the click is judged against what is on screen once they
    // have run.
    GameObject* over = Raycast(position).gameObject;
    data.pointerEnter = over;
    // The nearest click handler under the pointer must be the very object that was pressed.
    // Sliding off a button before letting go therefore clicks nothing.
    if (allowClick && data.eligibleForClick && press && press == FindHandler<IPointerClickHandler>(over))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Sent last and regardless of the click, so a drag that began is also ended when the finger
    // was cancelled or lost.
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::UpdateHover(Vector2 position)
{
    GameObject* over = Raycast(position).gameObject;
    GameObject* target = FindHandler<IPointerEnterHandler>(over);
    GameObject* old = m_hovered.Get();
    // The comparison is between handler objects, not raycast hits, so moving among the children of
    // one control sends no exit and enter.
    if (target == old)
        return;
    PointerEventData data;
    data.position = position;
    data.pointerEnter = over;
    // The old object is left before the new one is entered. Either may be null, and an old object
    // that has become inactive gets no exit event.
    Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    m_hovered = target;
}

bool EventSystem::ClickByName(std::string_view objectName)
{
    std::vector<GameObject*> candidates;
    auto collect = [&](GameObject& go) {
        if (go.name == objectName && IsClickable(go))
            candidates.push_back(&go);
    };
    // The active scene is searched before the persistent one, so its objects come first among
    // those sharing a name. There may be no active scene.
    for (Scene* scene : {m_world.activeScene(), &m_world.persistentScene()})
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects())
                VisitIncludingInactive(*root, collect);

    std::string refusal = "there is no button, toggle or drop-down of that name";
    for (GameObject* go : candidates) {
        const ClickCheck check = CheckClickable(*go);
        if (!check.refusal.empty()) {
            // When every candidate is refused, the error gives the reason for the first one.
            if (go == candidates.front())
                refusal = check.refusal;
            continue;
        }
        // The cast holds because CheckClickable has already tested this object's transform for
        // being a RectTransform.
        auto* rt = static_cast<RectTransform*>(go->transform());
        PointerEventData data;
        data.position = data.pressPosition =
            check.canvas->CanvasToScreen(rt->localToCanvas().Apply(rt->rect().center()), screenSize());
        data.pointerEnter = data.pointerPress = go;
        data.eligibleForClick = true;
        Execute<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        Execute<IPointerUpHandler>(go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        // Counts a click as delivered once its handlers have been called, whatever they did with
        // it.
        ++m_namedClicksDelivered;
        return true;
    }
    ++m_namedClicksRefused;
    Debug::LogError("EventSystem: cannot click \"" + std::string(objectName) + "\": " + refusal + ".");
    return false;
}
