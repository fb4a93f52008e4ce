/*
 * Forwards each custom event to GameAnalytics first and then to the listeners of onLogged.
 */
#include "src/core/GameEvents.h"

#include "engine/core/StaticResets.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Tile {

void GameEvents::Log(std::string_view name, const Vantor::Toolkits::AnalyticsArgs& args) {
    Vantor::Toolkits::GameAnalytics::OnCustomEvent(name, args);
    onLogged().Invoke(name, args);
}

engine::Event<std::string_view, const Vantor::Toolkits::AnalyticsArgs&>& GameEvents::onLogged() {
    // Built on first use, so it can be reached during static initialisation in other source files.
    static engine::Event<std::string_view, const Vantor::Toolkits::AnalyticsArgs&> event;
    return event;
}

void GameEvents::ResetStatics() {
    onLogged().Clear();
}

}  // namespace Tile

TILEVO_REGISTER_RESET(Tile::GameEvents);
