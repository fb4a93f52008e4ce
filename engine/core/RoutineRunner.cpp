/*
 * Drives coroutines cooperatively: an awaiter records in the suspending coroutine's promise what
 * it waits for, and Step polls that record and resumes the innermost coroutine of an entry once
 * its wait is over. Start puts an entry in the shared list and runs it up to its first wait.
 * Stopping an entry only flags it; Compact erases flagged entries, and with them their coroutine
 * frames, once no Start or Step is resuming code.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

void SuspendOn(RoutineHandle h, RoutineWait::Kind kind, double until) {
    auto& w = h.promise().wait;
    w.kind = kind;
    w.frame = Time::frameCount();
    w.until = until;
    w.predicate = nullptr;
}

}  // namespace detail

using detail::RoutineHandle;
using detail::RoutineWait;

bool Routine::await_ready() {
    if (!h_) return true;
    // Runs the child to its first wait while its parent is still unset, so a child that ends here
    // returns to this call and the caller never suspends.
    h_.resume();
    return h_.done();
}

void Routine::await_suspend(RoutineHandle parent) noexcept {
    h_.promise().parent = parent;
    parent.promise().child = h_;
    detail::SuspendOn(parent, RoutineWait::Kind::Child, 0);
}

void Routine::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void WaitForSeconds::await_suspend(RoutineHandle h) const {
    detail::SuspendOn(h, RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(RoutineHandle h) const {
    detail::SuspendOn(h, RoutineWait::Kind::RealTime, Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(RoutineHandle h) const {
    detail::SuspendOn(h, RoutineWait::Kind::NextFrame, 0);
}

void WaitUntil::await_suspend(RoutineHandle h) {
    detail::SuspendOn(h, RoutineWait::Kind::Until, 0);
    // Stored after SuspendOn, which clears the predicate.
    h.promise().wait.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(RoutineHandle h) {
    detail::SuspendOn(h, RoutineWait::Kind::Until, 0);
    h.promise().wait.predicate = [p = std::move(predicate)] { return !p(); };
}

namespace {

// Frame times are sums of float steps; a wait that should end on a frame must not miss it.
constexpr double kTimeEpsilon = 1e-6;

struct RoutineEntry {
    RoutineId id = 0;
    WeakRef<Component> owner;
    // Compared but never dereferenced, so StopAll can still match it after the weak owner has gone
    // empty.
    const Component* ownerKey = nullptr;
    Routine routine;
    bool stopped = false;
    bool running = false;
};

struct RunnerState {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    RoutineId nextId = 1;
    int depth = 0;  // > 0 while Step or Start is resuming code
};

RunnerState& Runner() {
    static RunnerState state;
    return state;
}

bool WaitOver(RoutineWait& w) {
    // A wait begun in frame 7 is first tested in frame 8, so even WaitForSeconds(0) gives up one
    // frame.
    if (Time::frameCount() <= w.frame && w.kind != RoutineWait::Kind::None) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            // A deadline of 2.0 is met at 1.9999999, since adding 0.000001 takes it past 2.0.
            return Time::timeAsDouble() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::RealTime:
            return Time::realtimeSinceStartup() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            // Not polled: the child's final suspend transfers control straight to the parent.
            return false;
    }
    return true;
}

void ReportError(const RoutineEntry& e) {
    auto h = e.routine.handle();
    if (!h || !h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("[Routine] a routine ended with an exception: ") + ex.what());
    } catch (...) {
        Log::Error("[Routine] a routine ended with an unknown exception");
    }
}

// Resumes the innermost routine of the entry if its wait is over.
void Advance(RoutineEntry& e) {
    RoutineHandle leaf = e.routine.handle();
    while (leaf && leaf.promise().wait.kind == RoutineWait::Kind::Child)
        leaf = leaf.promise().child;
    if (!leaf || leaf.done()) return;
    if (!WaitOver(leaf.promise().wait)) return;
    // Cleared before the resume, which may record the next wait; afterwards leaf may be gone,
    // since its parent can run on and destroy it.
    leaf.promise().wait = {};
    e.running = true;
    leaf.resume();
    e.running = false;
}

// Looks at the root routine only: a child's exception is rethrown in the awaiting parent and gets
// here if no routine on the way catches it.
void Finish(RoutineEntry& e) {
    if (e.routine.Done()) {
        ReportError(e);
        e.stopped = true;
    }
}

void Compact() {
    auto& s = Runner();
    // Erasing now could destroy a frame still on the call stack and shift the indices Step is
    // walking.
    if (s.depth > 0) return;
    std::erase_if(s.entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
}

}  // namespace

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto& s = Runner();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = s.nextId++;
    entry->owner = owner;
    entry->ownerKey = owner;
    entry->routine = std::move(routine);
    // Stays valid if the routine starts others and the vector grows, because the entry lives on
    // the heap.
    RoutineEntry* e = entry.get();
    s.entries.push_back(std::move(entry));
    ++s.depth;
    e->running = true;
    e->routine.handle().resume();
    e->running = false;
    --s.depth;
    Finish(*e);
    // Read before Compact, which may free the entry; 0 also covers a routine stopped during its
    // first run.
    RoutineId id = e->stopped ? 0 : e->id;
    Compact();
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    // 0 is "no routine"; ids of finished routines are fine to stop; others were never issued.
    TILEVO_ASSERT(id < Runner().nextId, "routine handle never issued");
    for (auto& e : Runner().entries) {
        if (e->id == id) e->stopped = true;
    }
    Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : Runner().entries) {
        if (e->ownerKey == owner) e->stopped = true;
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) {
    for (auto& e : Runner().entries) {
        if (e->id == id) return !e->stopped;
    }
    return false;
}

size_t RoutineRunner::Count() {
    size_t n = 0;
    for (auto& e : Runner().entries) n += e->stopped ? 0 : 1;
    return n;
}

void RoutineRunner::Step() {
    auto& s = Runner();
    ++s.depth;
    // Routines started during this step already ran up to their first wait.
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *s.entries[i];
        if (e.stopped) continue;
        // A dead owner ends its routine here, without resuming it again.
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        Advance(e);
        Finish(e);
    }
    --s.depth;
    Compact();
}

void RoutineRunner::ResetStatics() {
    auto& s = Runner();
    s.entries.clear();
    s.nextId = 1;
    s.depth = 0;
}

}  // namespace engine
