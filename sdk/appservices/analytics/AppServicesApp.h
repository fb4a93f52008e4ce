#pragma once

#include <functional>
#include <string>

namespace appservices {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string ToString(DependencyStatus status);

// The suite's entry point: checks (and on a device would repair) its platform dependencies.
class App {
public:
    // Answers on the main thread (a later MainThread::Drain), never inside the call.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
};

}  // namespace appservices
