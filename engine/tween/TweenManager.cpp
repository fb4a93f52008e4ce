/*
 * Keeps tweens in reusable slots and steps the top-level ones once per frame. Add fills a slot and
 * returns its index with a generation, Resolve turns that pair back into a tween, and Step and
 * KillWhere bring tweens to their end. Nothing is freed while tween code runs: depth counts the
 * nested walks, and Compact frees finished tweens once the outermost walk is over. The state is
 * one static without locks, so calls must not come from several threads at once.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceTween.h"

namespace engine {

using detail::TweenCore;
using detail::TweenRef;

namespace {

struct Slot {
    std::unique_ptr<TweenCore> tween;
    uint32_t generation = 0;
};

struct ManagerState {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> running;  // top-level tweens, oldest first
    int depth = 0;                  // > 0 while tweens run code
    uint32_t lastGeneration = 0;    // never reset, so handles from before a reset stay stale
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

void Free(uint32_t index) {
    auto& s = State();
    // The tween leaves its slot first but lives until this function returns, because its list of
    // children is still needed below.
    std::unique_ptr<TweenCore> tween = std::move(s.slots[index].tween);
    s.slots[index].generation = 0;
    s.freeSlots.push_back(index);
    if (!tween || !tween->IsSequence()) return;
    // A sequence's children live in slots of their own.
    for (TweenCore* child : static_cast<detail::SequenceTween&>(*tween).Children())
        Free(child->slot);
}

// Does nothing inside a walk: a callback that kills tweens would otherwise free the one now
// running and shrink the list Step is indexing.
void Compact() {
    auto& s = State();
    if (s.depth > 0) return;
    std::erase_if(s.running, [&](uint32_t index) {
        TweenCore* t = s.slots[index].tween.get();
        if (!t) return true;
        if (t->parent) return true;  // now played by its sequence
        if (!t->done()) return false;
        Free(index);
        return true;
    });
}

// Ends the matching tweens; the walk covers tweens inside sequences too.
int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    auto& s = State();
    // Completions fired below may kill other tweens; the raised depth keeps their nested Compact
    // from freeing anything under this walk.
    ++s.depth;
    int killed = 0;
    // Tweens started by the completions fired here are not part of this kill.
    const size_t count = s.slots.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index on each turn, as a completion may add a tween and reallocate slots.
        TweenCore* t = s.slots[i].tween.get();
        if (!t || t->done() || !match(*t)) continue;
        if (t->TargetGone()) {
            t->Kill();  // was ending quietly anyway
            continue;
        }
        // Complete alone leaves killed_ unset; the Kill after it also stops Rewind from bringing
        // the tween back.
        if (complete) t->Complete();
        t->Kill();
        ++killed;
    }
    --s.depth;
    Compact();
    return killed;
}

}  // namespace

TweenRef TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    auto& s = State();
    Install();  // a tween is stepped even where no host installed the stage
    // Made while frame 10 runs, a tween first moves in frame 11; made between frames, it may move
    // in the very next step.
    tween->firstStepFrame = Runtime::InFrame() ? Time::frameCount() + 1 : Time::frameCount();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    tween->slot = index;
    s.slots[index].tween = std::move(tween);
    // Every use of a slot gets a new generation, so a handle {3, 7} no longer matches once slot 3
    // is refilled with generation 8. Counting up before use keeps the first one from being 0.
    s.slots[index].generation = ++s.lastGeneration;
    s.running.push_back(index);
    return {index, s.slots[index].generation};
}

TweenCore* TweenManager::Resolve(TweenRef ref) {
    auto& s = State();
    if (ref.index >= s.slots.size()) return nullptr;
    auto& slot = s.slots[ref.index];
    return ref.generation != 0 && slot.generation == ref.generation ? slot.tween.get() : nullptr;
}

void TweenManager::Step(double dt, double unscaledDt) {
    auto& s = State();
    const int64_t frame = Time::frameCount();
    ++s.depth;
    // Tweens created while stepping wait for the next step.
    const size_t count = s.running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = s.slots[s.running[i]].tween.get();
        // A tween placed in a sequence stays in running until the next Compact; the parent check
        // keeps it from being played twice meanwhile.
        if (!t || t->done() || t->parent || frame < t->firstStepFrame) continue;
        t->Advance(t->unscaledTime ? unscaledDt : dt);
    }
    --s.depth;
    Compact();
}

void TweenManager::StepFrame() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

int TweenManager::KillTarget(const void* key, bool complete) {
    // Tweens without a target have a null key, so a null argument would match all of them.
    if (!key) return 0;
    return KillWhere([key](const TweenCore& t) { return t.targetKey() == key; }, complete);
}

// Ids are empty by default, so an empty id ends nothing rather than every unnamed tween.
int TweenManager::KillId(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* key) {
    if (!key) return false;
    for (auto& slot : State().slots) {
        const TweenCore* t = slot.tween.get();
        if (t && !t->done() && !t->TargetGone() && t->targetKey() == key) return true;
    }
    return false;
}

// Counts a sequence and its children separately. Unlike IsTweening, it includes a tween whose
// target is gone until that tween is marked done.
size_t TweenManager::ActiveCount() {
    size_t n = 0;
    for (auto& slot : State().slots) n += slot.tween && !slot.tween->done() ? 1 : 0;
    return n;
}

void TweenManager::ResetStatics() {
    auto& s = State();
    // Destroys the tweens where they stand, without firing their completions.
    s.slots.clear();
    s.freeSlots.clear();
    s.running.clear();
    s.depth = 0;
    Install();
}

void TweenManager::Install() {
    Runtime::SetStage(Runtime::Stage::Tweens, &TweenManager::StepFrame);
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::TweenManager);
