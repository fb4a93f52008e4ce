#pragma once

#include <string_view>

namespace engine {

// Mesa's software GL rasteriser starts one thread per core; the game's small frames gain
// nothing from more than two, and the rest only burn CPU. Before the first GL context: sets
// LP_NUM_THREADS to kDefaultRasteriserThreads when it is unset or empty, so a value the player
// set wins. Answers the value in force.
inline constexpr std::string_view kRasteriserThreadsVariable = "LP_NUM_THREADS";
inline constexpr std::string_view kDefaultRasteriserThreads = "2";
std::string_view CapRasteriserThreads();

}  // namespace engine
