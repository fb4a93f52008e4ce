#pragma once

#include <map>
#include <optional>
#include <string>

namespace android {

// The launch intent of the app's current activity, as far as the game reads it: its boolean
// extras. A desktop start has none, unless the command line says it came from a notification
// (--from-push sets "push").
class LaunchIntent {
public:
    using Extras = std::map<std::string, bool>;
    static const std::optional<Extras>& GetExtras();
    static void SetExtras(std::optional<Extras> extras);
    static void ResetStatics();
};

}  // namespace android
