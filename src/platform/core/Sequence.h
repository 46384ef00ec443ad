#pragma once
// Timed sequences: C++20 coroutines that a component starts and owns.
//
//   sc::Sequence Blink::flash() {
//       light->setEnabled(true);
//       co_await sc::WaitSeconds{0.5f};      // scaled game time, always a later frame
//       light->setEnabled(false);
//       co_await sc::WaitRealSeconds{2.0f};  // real time, also while the time scale is 0
//       co_await sc::WaitFrame{};            // the next frame
//       co_await sc::WaitEndOfFrame{};       // after rendering, this frame
//   }
//   ... startSequence(flash());
//
// A sequence runs eagerly up to its first wait. Scaled and frame waits resume in
// the frame's sequence phase (after the update phase); end-of-frame waits after
// rendering. A real-time wait whose end has already come does not suspend.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sc {

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame };

struct SequenceWait {
    WaitKind kind = WaitKind::None;
    double until = 0;   // scaled or real time at which it is due
    uint64_t frame = 0; // the frame in which the wait began
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        bool cancelled = false;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// The clock the awaitables read; set by the run.
double scaledTimeNow();
double realTimeNow();
uint64_t frameNow();
} // namespace detail

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {WaitKind::Frame, 0, detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

// Scaled game seconds; 0 or less still waits for a later frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {WaitKind::ScaledSeconds, detail::scaledTimeNow() + seconds, detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

// Real seconds (unaffected by the time scale). When its end has already come
// the sequence goes straight on, unless it was ended meanwhile (then it stops here).
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {WaitKind::RealSeconds, detail::realTimeNow() + seconds, detail::frameNow()};
        return seconds > 0 || h.promise().cancelled;
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {WaitKind::EndOfFrame, 0, detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

} // namespace sc
