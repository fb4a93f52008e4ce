#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Runtime permissions of the device. A desktop grants what an app may do when it is installed,
// so a request is logged and answered at once, every permission granted.
class Permissions {
public:
    using Answer = std::function<void(const std::string& permission, bool granted)>;
    // One request for all of them; `answer` (optional) hears about each permission.
    static void RequestUserPermissions(const std::vector<std::string>& permissions,
                                       const Answer& answer = {});
};

}  // namespace engine
