#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
    int64_t LongValue() const;                  // 0 when the text is no number
    double DoubleValue() const;                 // 0 when the text is no number
    std::optional<double> NumberValue() const;  // nullopt when the text is no finite number
    bool BooleanValue() const;  // "true", "1", "yes", "on" (any case); otherwise false
};

enum class LastFetchStatus { Success, Failure, Pending };
const char* ToString(LastFetchStatus status);

// The remote-configuration service of the app-services suite, as the game sees it: defaults,
// fetched values waiting for activation, and the activated values that reads return. A fetch
// reads one JSON object of keys and values from the configured source: an http or https
// address or a local file. Asynchronous calls complete on the main thread.
class RemoteConfigStore {
public:
    static constexpr double kFetchTimeoutSeconds = 10;

    // Where a fetch reads from; "" means none, and every fetch fails.
    static void SetSource(std::string source);
    static void SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                 std::function<void()> done);
    // `done` gets whether the task completed; the outcome is LastFetchStatus().
    static void FetchAsync(std::function<void(bool)> done);
    static void ActivateAsync(std::function<void(bool)> done);
    static LastFetchStatus GetLastFetchStatus();
    // Why the last fetch failed, for the log of a tester.
    static const std::string& LastFetchError();
    // UTC time of the last successful fetch, "2025-01-06 08:30:00".
    static std::string LastFetchTime();
    // Keys of the activated fetch only.
    static std::vector<std::string> FetchedKeys();
    // A fetched document as the service keeps it: texts stay, other values as JSON text.
    // Throws std::invalid_argument when it is not an object of non-null values.
    static std::map<std::string, std::string> ParseDocument(std::string_view text);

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
