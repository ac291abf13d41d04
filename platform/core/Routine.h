#pragma once
// Routines: C++20 coroutines owned by a component, resumed once a frame after Update. A routine
// waits with
//     co_await WaitForSeconds{1.5f};          // scaled game time
//     co_await WaitForSecondsRealtime{1.0f};  // wall time, runs while paused
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await someAsyncOperation;            // std::shared_ptr<AsyncOperation>
//     co_await OtherRoutine();                // runs the nested routine to its end first
// and stops when its owner is deactivated or destroyed, or on StopCoroutine.

#include "platform/core/AsyncOperation.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, Frame, Until, Operation, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);
        template <typename Op>
            requires std::is_base_of_v<AsyncOperation, Op>
        std::suspend_always await_transform(const std::shared_ptr<Op>& op)
        {
            return await_transform(std::static_pointer_cast<AsyncOperation>(op));
        }
        ChildAwaiter await_transform(Routine&& nested);

        // True when the wait set by the last co_await is over.
        bool ReadyToResume() const;

        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        int frame = 0;
        std::function<bool()> until;
        std::shared_ptr<AsyncOperation> operation;
        Handle parent;
        Handle child;
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }

    // Resumes the innermost running routine of this chain if its wait is over.
    void Step();
    // Runs the routine up to its first wait.
    void Begin();

private:
    friend struct promise_type;
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// Owns the nested routine's frame until the parent resumes past the co_await.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};
