/*
 * Looks in the environment first and writes the default only when needed.
 */
#include "engine/host/RasteriserThreads.h"

#include <cstdlib>
#include <string>

namespace engine {

std::string_view CapRasteriserThreads() {
    const std::string name(kRasteriserThreadsVariable);
    const char* set = std::getenv(name.c_str());
    // This view points into the environment, so a later setenv can invalidate it.
    if (set && *set) return set;
    ::setenv(name.c_str(), std::string(kDefaultRasteriserThreads).c_str(), 1);
    return kDefaultRasteriserThreads;
}

}  // namespace engine
