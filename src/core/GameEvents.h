#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Tile {

// The game core's custom analytics events go out through here, so that the script runner and
// the tests can see what a game reported without reading the sinks.
class GameEvents {
public:
    static void Log(std::string_view name, const Vantor::Toolkits::AnalyticsArgs& args = {});
    static engine::Event<std::string_view, const Vantor::Toolkits::AnalyticsArgs&>& onLogged();
    static void ResetStatics();
};

}  // namespace Tile
