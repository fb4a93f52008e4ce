/*
 * Schedules the object's destruction on a routine this component owns, which keeps the captured
 * this valid.
 */
#include "src/framework/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "src/framework/DelayEx.h"

namespace FrameWork {

void AutoDestroy::Start() {
    DelayEx::DelayDoAction(this, delayTime, [this] { engine::Destroy(&gameObject()); });
}

}  // namespace FrameWork
