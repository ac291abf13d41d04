/*
 * Runs routines as coroutines that suspend on a wait condition and are polled by Step. Each
 * co_await records in the promise what it waits for, and ReadyToResume tests that against the
 * engine's time. Nested routines form a chain through parent and child links; only the innermost
 * is polled, and when it ends it hands control straight back to its parent.
 */
#include "platform/core/Routine.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <exception>

namespace {
const TimeState& Now() { return Engine::Current().time(); }
} // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    Handle parent = finished.promise().parent;
    if (!parent)
        return std::noop_coroutine();
    // Unlinked before the parent runs, or the next Step would descend into the finished child.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept
{
    Handle h = child.m_handle;
    h.promise().parent = parent;
    parent.promise().child = h;
    parent.promise().wait = WaitKind::Child;
    // Returning the handle starts the child at once, within the same resume, instead of at the
    // next Step.
    return h;
}

void Routine::promise_type::unhandled_exception()
{
    try {
        // Rethrown only to learn its type. The exception ends here, so a waiting parent goes on as
        // if the child had finished normally.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w)
{
    wait = WaitKind::Seconds;
    // At time 10 a wait of 0.5 ends at the first Step where time is at least 10.5.
    resumeAt = Now().time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    wait = WaitKind::Realtime;
    resumeAt = Now().realtimeSinceStartup + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = WaitKind::Frame;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w)
{
    wait = WaitKind::Until;
    until = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w)
{
    wait = WaitKind::Until;
    // Stored as the opposite condition, so ReadyToResume needs no separate case for it.
    until = [p = std::move(w.predicate)] { return !p(); };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op)
{
    wait = WaitKind::Operation;
    operation = std::move(op);
    // The frame is noted so that even an operation already done resumes in a later frame, not this
    // one.
    frame = Now().frameCount;
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& nested)
{
    return ChildAwaiter{std::move(nested)};
}

bool Routine::promise_type::ReadyToResume() const
{
    const TimeState& t = Now();
    switch (wait) {
    case WaitKind::None: return true;
    case WaitKind::Seconds: return t.time >= resumeAt;
    case WaitKind::Realtime: return t.realtimeSinceStartup >= resumeAt;
    case WaitKind::Frame: return t.frameCount > frame;
    case WaitKind::Until: return !until || until();
    case WaitKind::Operation: return !operation || (operation->isDone() && t.frameCount > frame);
    // A parent is never resumed by polling; the child's final awaiter does it.
    case WaitKind::Child: return false;
    }
    return true;
}

void Routine::Begin()
{
    if (m_handle && !m_handle.done())
        m_handle.resume();
}

void Routine::Step()
{
    if (done())
        return;
    Handle innermost = m_handle;
    while (innermost.promise().child)
        innermost = innermost.promise().child;
    promise_type& p = innermost.promise();
    if (!p.ReadyToResume())
        return;
    // Cleared before resuming, because the body may reach its next co_await during resume and fill
    // these same fields; clearing afterwards would erase that new wait.
    p.wait = WaitKind::None;
    p.until = nullptr;
    p.operation.reset();
    innermost.resume();
}
