/*
 * Finds or creates a panel by class name through UISystem and shows it, at once or after a delay;
 * without a UISystem instance nothing is shown.
 */
#include "src/ui/framework/PanelCalls.h"

#include "engine/core/Log.h"
#include "src/framework/DelayEx.h"
#include "src/ui/framework/UIPanel.h"
#include "src/ui/framework/UISystem.h"

namespace Tile {

UIFrame::UIPanel* PanelCalls::Load(const std::string& className) {
    if (!UIFrame::UISystem::haveInstance()) {
        engine::Log::Warning("[PanelCalls] no panel manager for " + className);
        return nullptr;
    }
    return UIFrame::UISystem::Instance()->LoadUI(className);
}

void PanelCalls::Show(const std::string& className, float delay) {
    if (delay <= 0) {
        if (auto* panel = Load(className)) panel->Show();
        return;
    }
    if (!UIFrame::UISystem::haveInstance()) return;
    // The panel is looked up when the delay ends, so the lambda carries a copy of the name and no
    // panel pointer.
    FrameWork::DelayEx::DelayDoAction(UIFrame::UISystem::Instance(), delay, [className] {
        if (auto* panel = Load(className)) panel->Show();
    });
}

}  // namespace Tile
