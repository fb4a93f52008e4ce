/*
 * Schedules a slot's next load and resets the shared test flag; a reloadDelay of zero or less
 * turns reloading off.
 */
#include "src/toolkits/ads/admob/AdBase.h"

#include <fmt/format.h>

#include "engine/core/StaticResets.h"
#include "src/toolkits/ads/AdTimers.h"
#include "src/toolkits/ads/admob/AdDebuger.h"

namespace Vantor::Ad {

void AdBase::ReloadAd() {
    if (reloadDelay <= 0) return;
    AdDebuger::Log(*this, fmt::format("ReloadAd. Delay:{0}", reloadDelay));
    // Holds no ownership, so it expires with the slot and the delayed action does nothing.
    std::weak_ptr<bool> alive = _alive;
    Toolkits::AdTimers::DelayDoAction(reloadDelay, [this, alive] {
        if (alive.lock()) LoadAd();
    });
}

void AdBase::ResetStatics() {
    IsTest = false;
}

}  // namespace Vantor::Ad

TILEVO_REGISTER_RESET(Vantor::Ad::AdBase);
