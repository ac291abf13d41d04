#pragma once
// Something that finishes on a later frame (a scene load, a web request). Routines can
// co_await a std::shared_ptr to one; they resume on the frame after it is done.

#include "platform/core/Event.h"

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return m_done; }
    // 0..1. A scene load stops at 0.9 until allowSceneActivation is set.
    float progress() const { return m_progress; }
    // Scene loads only: while false, the loaded scene waits at progress 0.9.
    bool allowSceneActivation = true;

    // Raised once, on the frame the operation completes.
    Event<AsyncOperation&> completed;

    void SetProgress(float progress) { m_progress = progress; }
    void Complete()
    {
        if (m_done)
            return;
        m_done = true;
        m_progress = 1.0f;
        completed.Invoke(*this);
    }

private:
    bool m_done = false;
    float m_progress = 0.0f;
};
