#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Desktop stand-in for the attribution SDK: configuration, start, events by token and
// ad-revenue reports, recorded in the analytics journal under the sink name "attribution".
namespace attribution {

enum class Environment { Sandbox, Production };
enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct Config {
    std::string appToken;
    Environment environment = Environment::Production;
    bool allowSuppressLogLevel = false;
    LogLevel logLevel = LogLevel::Info;
    bool preinstallTracking = false;
    bool eventBuffering = false;
    bool sendInBackground = false;
};

class Event {
public:
    explicit Event(std::string token) : token_(std::move(token)) {}
    void AddCallbackParameter(std::string_view key, std::string_view value);
    void SetRevenue(double revenue, std::string_view currency);

    const std::string& token() const { return token_; }
    const std::vector<std::pair<std::string, std::string>>& callbackParameters() const {
        return callbackParameters_;
    }
    std::optional<double> revenue() const { return revenue_; }
    const std::string& currency() const { return currency_; }

private:
    std::string token_;
    std::vector<std::pair<std::string, std::string>> callbackParameters_;
    std::optional<double> revenue_;
    std::string currency_;
};

struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

class Sdk {
public:
    static void Start(const Config& config);
    static bool IsStarted();
    // Events and reports before the start are dropped, as the SDK does.
    static void TrackEvent(const Event& event);
    static void TrackAdRevenue(const AdRevenue& report);
    static std::string GetSdkVersion();
    static void ResetStatics();
};

}  // namespace attribution
