/*
 * Runs an action once after a wait, as a coroutine on the given component.
 */
#include "src/framework/DelayEx.h"

#include "engine/core/Log.h"

namespace FrameWork {

namespace {
// Parameters are taken by value: the coroutine outlives the call that starts it, so references
// would dangle.
engine::Routine DelayRoutine(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}
}  // namespace

engine::RoutineId DelayEx::DelayDoAction(engine::Component* owner, float delay,
                                         std::function<void()> action) {
    if (!owner) {
        engine::Log::Warning("[DelayEx] DelayDoAction without an owner");
        return 0;
    }
    return owner->StartCoroutine(DelayRoutine(delay, std::move(action)));
}

}  // namespace FrameWork
