#include "platform/ui/EventSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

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
    for (; go; go = ParentObject(*go))
        if (!HandlersOn<I>(*go).empty())
            return go;
    return nullptr;
}

template <typename I, typename Fn>
void Execute(GameObject* go, Fn&& fn)
{
    if (!go || !go->activeInHierarchy())
        return;
    for (I* handler : HandlersOn<I>(*go))
        fn(*handler);
}

template <typename Fn>
void VisitIncludingInactive(GameObject& go, Fn& visit)
{
    visit(go);
    for (Transform* child : go.transform()->children())
        VisitIncludingInactive(*child->gameObject(), visit);
}

bool IsClickable(const GameObject& go)
{
    for (const auto& c : go.components())
        if (dynamic_cast<const IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

struct ClickCheck {
    std::string refusal;       // empty when the object can be clicked
    Canvas* canvas = nullptr;  // its root canvas
};

// Why a script cannot click this object, if it cannot.
ClickCheck CheckClickable(GameObject& go)
{
    if (!go.activeInHierarchy())
        return {"it is inactive"};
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
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Vector2 point = (*canvas)->ScreenToCanvas(screenPoint, screen);
        const std::vector<Canvas::Element> elements = (*canvas)->CollectVisibleElements(screen);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            GameObject* go = e->rectTransform->gameObject();
            Graphic* target = nullptr;
            for (Graphic* g : go->GetComponents<Graphic>())
                if (g->raycastTarget && g->isActiveAndEnabled()) {
                    target = g;
                    break;
                }
            if (!target)
                continue;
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
    return state.touches().empty() && state.mousePresent && Raycast(state.mousePosition);
}

void EventSystem::BeginFrame()
{
    const InputState& state = m_input.state();
    if (!state.touches().empty())
        ProcessTouches(state);
    else
        ProcessMouse(state);
    for (const std::string& name : std::vector<std::string>(state.namedClicks))
        if (!ClickByName(name))
            m_refusedInputClicks.push_back(name);
}

void EventSystem::ProcessTouches(const InputState& state)
{
    // A finger the back end lost without an end event lets go without a click; so does the
    // mouse once fingers take over.
    std::vector<int> gone;
    for (const auto& [id, data] : m_pointers)
        if (!state.FindTouch(id))
            gone.push_back(id);
    for (int id : gone)
        Release(id, m_pointers[id].position, false);

    for (const Touch& t : std::vector<Touch>(state.touches())) {
        const bool known = m_pointers.contains(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (known)
                Move(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            // Down and up within one frame still make a tap.
            if (!known)
                Press(t.fingerId, t.position);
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
    if (m_pointers.contains(kId)) {
        if (state.GetMouseButton(0))
            Move(kId, position);
        else
            Release(kId, position, true);
    }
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
    data.pointerPress = downTarget ? downTarget : FindHandler<IPointerClickHandler>(over);
    data.pointerDrag = FindHandler<IDragHandler>(over);
    data.eligibleForClick = true;
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    m_pointers[pointerId] = data;
}

void EventSystem::Move(int pointerId, Vector2 position)
{
    const auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end())
        return;
    PointerEventData& data = it->second;
    data.delta = position - data.position;
    data.position = position;
    GameObject* dragTarget = data.pointerDrag.Get();
    if (dragTarget && !data.dragging && Vector2::Distance(position, data.pressPosition) >= pixelDragThreshold) {
        data.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging something else (a scroll area under a button) cancels the button's press.
        if (GameObject* press = data.pointerPress.Get(); press && press != dragTarget) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = Handle<GameObject>();
        }
    }
    if (data.dragging && (data.delta.x != 0.0f || data.delta.y != 0.0f))
        Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(int pointerId, Vector2 position, bool allowClick)
{
    Move(pointerId, position);
    const auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end())
        return;
    PointerEventData data = it->second;
    m_pointers.erase(it);

    GameObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over = Raycast(position).gameObject;
    data.pointerEnter = over;
    if (allowClick && data.eligibleForClick && press && press == FindHandler<IPointerClickHandler>(over))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::UpdateHover(Vector2 position)
{
    GameObject* over = Raycast(position).gameObject;
    GameObject* target = FindHandler<IPointerEnterHandler>(over);
    GameObject* old = m_hovered.Get();
    if (target == old)
        return;
    PointerEventData data;
    data.position = position;
    data.pointerEnter = over;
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
    for (Scene* scene : {m_world.activeScene(), &m_world.persistentScene()})
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects())
                VisitIncludingInactive(*root, collect);

    std::string refusal = "there is no button, toggle or drop-down of that name";
    for (GameObject* go : candidates) {
        const ClickCheck check = CheckClickable(*go);
        if (!check.refusal.empty()) {
            if (go == candidates.front())
                refusal = check.refusal;
            continue;
        }
        auto* rt = static_cast<RectTransform*>(go->transform());
        PointerEventData data;
        data.position = data.pressPosition =
            check.canvas->CanvasToScreen(rt->localToCanvas().Apply(rt->rect().center()), screenSize());
        data.pointerEnter = data.pointerPress = go;
        data.eligibleForClick = true;
        Execute<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        Execute<IPointerUpHandler>(go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        ++m_namedClicksDelivered;
        return true;
    }
    ++m_namedClicksRefused;
    Debug::LogError("EventSystem: cannot click \"" + std::string(objectName) + "\": " + refusal + ".");
    return false;
}
