#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Awaitables of a routine.
struct NextFrame {};
// Scaled game seconds.
struct Seconds {
    float seconds;
};
// Real seconds, unaffected by the time scale.
struct RealSeconds {
    float seconds;
};
// Resumes on the first frame on which the predicate holds (checked once per frame).
struct Until {
    std::function<bool()> predicate;
};

// Work that waits across frames, written as a C++20 coroutine and owned by a component:
//
//   engine::Routine BuildPages() {
//       for (int i = 0; i < 4; ++i) { MakePage(i); co_await engine::NextFrame{}; }
//   }
//   StartRoutine(BuildPages());
//
// It runs at once up to its first wait, then resumes once per frame after Update when its
// wait is over. It stops when its owner's node is deactivated or destroyed. A routine may
// co_await another routine, which then runs to its end first.
class Routine {
public:
    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine&& child);
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Resumes when the current wait is over. Returns true while the routine is unfinished.
    bool Step();

private:
    static bool StepHandle(HandleType h);
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    HandleType handle_;
};

}  // namespace engine
