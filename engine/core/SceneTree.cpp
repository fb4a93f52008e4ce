#include "engine/core/SceneTree.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Deferred() {
    static std::vector<std::function<void()>> edits;
    return edits;
}
}  // namespace

SceneTree::WalkScope::~WalkScope() {
    if (--walkDepth_ > 0) return;
    // An edit may start a walk of its own and defer more; those run in a later round.
    while (!Deferred().empty()) {
        auto edits = std::exchange(Deferred(), {});
        for (auto& edit : edits) edit();
    }
}

void SceneTree::DeferEdit(const std::string& what, std::function<void()> edit) {
    Log::Warning("[SceneTree] " + what + " during a tree walk; applied after the walk");
    Deferred().push_back(std::move(edit));
}

void SceneTree::ResetStatics() {
    ++version_;  // moves on rather than back, so no list built before looks current
    walkDepth_ = 0;
    Deferred().clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::SceneTree);
