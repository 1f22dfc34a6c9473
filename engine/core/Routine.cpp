/*
 * Records in the promise what each co_await waits for and decides on later steps whether to
 * resume. StepHandle returns true while the recorded wait holds; otherwise it clears the wait and
 * runs the body to its next co_await or its end.
 */
#include "engine/core/Routine.h"

#include "engine/time/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    resumeAt = static_cast<double>(Time::FrameCount());
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::GameTime;
    resumeAt = Time::GameTime() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = WaitKind::RealTime;
    resumeAt = Time::UnscaledTime() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Until;
    predicate = std::move(u.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // The parent takes over the child's frame; it is destroyed when the parent is.
    this->child = std::exchange(child.handle_, {});
    wait = WaitKind::Child;
    // The child runs at once up to its own first wait, as a routine started directly does.
    if (this->child && !StepHandle(this->child)) {
        // A child that finished without waiting is freed, yet the parent still suspends here and
        // resumes on its next step.
        this->child.destroy();
        this->child = {};
        wait = WaitKind::None;
    }
    return {};
}

bool Routine::StepHandle(HandleType h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    switch (p.wait) {
        case WaitKind::None:
            break;
        case WaitKind::NextFrame:
            // A wait begun in frame 10 holds while the count is 10, so another step in that frame
            // does not resume it.
            if (static_cast<double>(Time::FrameCount()) <= p.resumeAt) return true;
            break;
        case WaitKind::GameTime:
            if (Time::GameTime() < p.resumeAt) return true;
            break;
        case WaitKind::RealTime:
            if (Time::UnscaledTime() < p.resumeAt) return true;
            break;
        case WaitKind::Until:
            if (p.predicate && !p.predicate()) return true;
            break;
        case WaitKind::Child:
            // Stepping the parent steps its child; when the child ends, the parent resumes within
            // the same step.
            if (p.child && StepHandle(p.child)) return true;
            if (p.child) {
                p.child.destroy();
                p.child = {};
            }
            break;
    }
    // Cleared before the resume, since the body records its next wait while it runs.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    return !h.done();
}

bool Routine::Step() {
    return StepHandle(handle_);
}

}  // namespace engine
