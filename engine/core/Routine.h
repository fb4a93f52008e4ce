#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    int64_t frame = 0;  // the frame it suspended in; no wait ends in that same frame
    double until = 0;
    std::function<bool()> predicate;
};

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    RoutineWait wait;
    RoutineHandle parent;  // set while a routine awaits this one
    RoutineHandle child;   // set while this one awaits a child
    std::exception_ptr error;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineHandle h) noexcept {
            if (auto p = h.promise().parent) return p;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

void SuspendOn(RoutineHandle h, RoutineWait::Kind kind, double until);

}  // namespace detail

// A routine: a coroutine that waits and resumes on the main thread, started on a component
// with StartCoroutine. Move-only; the owner destroys the coroutine frame.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    detail::RoutineHandle handle() const { return h_; }

    // Awaiting a routine runs it as a child: it starts at once and the caller resumes when it
    // ends (in the same frame when it ends without waiting).
    bool await_ready();
    void await_suspend(detail::RoutineHandle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    detail::RoutineHandle h_;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineHandle::from_promise(*this));
}

// Waits seconds of game time (scaled).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

// Waits seconds of real time, unaffected by timeScale.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the predicate holds (checked at once, then once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(detail::RoutineHandle h);
    void await_resume() const noexcept {}
};

// Resumes once the predicate stops holding.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(detail::RoutineHandle h);
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

}  // namespace engine
