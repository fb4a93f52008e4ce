/*
 * Ties a component to the object that owns it: turns changes of the enabled flag into OnEnable and
 * OnDisable calls, and starts routines under the component's own pointer so that they can be
 * stopped together. The owner pointer is null until GameObject::Attach sets it, so a constructor
 * must not ask for the name or the transform.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneTree.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Component::~Component() {
    RoutineRunner::StopAll(this);
}

RectTransform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneTree::Changed();
    if (gameObject_) gameObject_->MarkRedraw();
    // On an inactive object only the flag changes; RefreshActive reads it when the object becomes
    // active.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        ComponentLifecycle::Enable(*this);
    } else {
        ComponentLifecycle::Disable(*this);
    }
}

void Component::MarkRedraw() const {
    if (gameObject_) gameObject_->MarkRedraw();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("[Routine] cannot start a routine on inactive object " +
                     (gameObject_ ? gameObject_->name() : std::string("(none)")));
        return 0;
    }
    return RoutineRunner::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    RoutineRunner::Stop(id);
}

void Component::StopAllCoroutines() {
    RoutineRunner::StopAll(this);
}

}  // namespace engine
