/*
 * Passes panel requests to whoever subscribed to a static event, so the asking code needs no link
 * to the panels.
 */
#include "src/framework/PanelRequests.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace FrameWork {

void PanelRequests::Show(const std::string& className, float delay) {
    if (onShow().Empty()) {
        // A delayed request is dropped without a log line.
        if (delay <= 0) engine::Log::Warning("[PanelCalls] no panel manager for " + className);
        return;
    }
    onShow().Invoke(className, delay);
}

engine::Event<const std::string&, float>& PanelRequests::onShow() {
    static engine::Event<const std::string&, float> event;
    return event;
}

void PanelRequests::ResetStatics() {
    // Drops the subscribers too; a panel manager must subscribe again afterwards.
    onShow().Clear();
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::PanelRequests);
