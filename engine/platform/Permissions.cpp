/*
 * Logs the request, then answers synchronously, in list order, before returning to the caller.
 */
#include "engine/platform/Permissions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace engine {

void Permissions::RequestUserPermissions(const std::vector<std::string>& permissions,
                                         const Answer& answer) {
    Log::Info(fmt::format("[Permissions] request: {0}; the desktop grants them",
                          fmt::join(permissions, ", ")));
    // Calling an empty std::function throws, so a request without a callback ends here.
    if (!answer) return;
    for (const std::string& p : permissions) answer(p, true);
}

}  // namespace engine
