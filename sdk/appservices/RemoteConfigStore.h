#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace AppServices {

// Where a value came from: nowhere (the type's static value), the defaults, or a fetch.
enum class ValueSource { Static, Default, Remote };

// One remote-configuration value, kept as text the way the service delivers it.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    std::string StringValue() const { return text; }
    int64_t LongValue() const;   // 0 when the text is no number
    double DoubleValue() const;  // 0 when the text is no number
    bool BooleanValue() const;   // "true", "1", "yes", "on" (any case); otherwise false
};

// The remote-configuration service of the app-services suite, as the game sees it: defaults,
// fetched values waiting for activation, and the activated values that reads return.
class RemoteConfigStore {
public:
    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    // What the server delivered; reads do not see it until Activate().
    static void SetFetched(const std::map<std::string, std::string>& values);
    // Makes the fetched values current; false when nothing new was fetched.
    static bool Activate();
    static ConfigValue GetValue(std::string_view key);
    // Keys with a default or an activated value.
    static std::vector<std::string> Keys();
    static void ResetStatics();
};

}  // namespace AppServices
