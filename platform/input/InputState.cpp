/*
 * Turns device events into per-frame input: a change of a held key or button also raises a down or
 * up flag, and finger events become touches whose phase and delta build up over the frame.
 * EndFrame has to run after the frame's readers, since it clears the flags and drops finished
 * touches, while held keys, held buttons and live touches carry over.
 */
#include "platform/input/InputState.h"

void InputState::SetKey(KeyCode key, bool held)
{
    const std::size_t i = Index(key);
    // A repeated report of the same state raises no flag, so an auto-repeating key is down for one
    // frame only. The range check comes before test, which throws on an index past the end.
    if (key == KeyCode::None || i >= kKeyCount || m_keysHeld.test(i) == held)
        return;
    m_keysHeld.set(i, held);
    (held ? m_keysDown : m_keysUp).set(i);
}

void InputState::SetMouseButton(int button, bool held)
{
    if (button < 0 || button >= kMouseButtonCount)
        return;
    const auto i = static_cast<std::size_t>(button);
    if (m_mouseHeld.test(i) == held)
        return;
    m_mouseHeld.set(i, held);
    (held ? m_mouseDown : m_mouseUp).set(i);
}

bool InputState::GetMouseButton(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseHeld.test(static_cast<std::size_t>(button));
}

bool InputState::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseDown.test(static_cast<std::size_t>(button));
}

bool InputState::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseUp.test(static_cast<std::size_t>(button));
}

Touch* InputState::FindTouchMutable(int fingerId)
{
    for (Touch& t : m_touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const
{
    for (const Touch& t : m_touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

void InputState::BeginTouch(int fingerId, Vector2 position)
{
    // A finger id that is still down (a lost end event) starts over as a new touch.
    if (Touch* t = FindTouchMutable(fingerId)) {
        *t = Touch{fingerId, position, Vector2::zero(), TouchPhase::Began, 1};
        return;
    }
    m_touches.push_back(Touch{fingerId, position, Vector2::zero(), TouchPhase::Began, 1});
}

void InputState::MoveTouch(int fingerId, Vector2 position)
{
    Touch* t = FindTouchMutable(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    if (position.x == t->position.x && position.y == t->position.y)
        return;
    // Deltas add up: moves from x 0 to 3 and then to 5 in one frame give 5, not just the last 2.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A finger that landed this frame stays Began, or readers would miss the start of the touch.
    if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
}

void InputState::EndTouch(int fingerId, Vector2 position)
{
    // Moves before the phase becomes Ended, after which MoveTouch would ignore the last stretch.
    MoveTouch(fingerId, position);
    if (Touch* t = FindTouchMutable(fingerId); t && t->phase != TouchPhase::Canceled)
        t->phase = TouchPhase::Ended;
}

void InputState::CancelTouch(int fingerId)
{
    if (Touch* t = FindTouchMutable(fingerId))
        t->phase = TouchPhase::Canceled;
}

void InputState::EndFrame()
{
    m_keysDown.reset();
    m_keysUp.reset();
    m_mouseDown.reset();
    m_mouseUp.reset();
    namedClicks.clear();
    // Finished touches go first, because the loop below overwrites the phase that marks them.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
}
