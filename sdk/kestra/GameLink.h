#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Desktop stand-ins for the maker's Android analytics classes
// com.vantor.kestralib.gamelink.*, with their method names and argument orders. A class is
// reached through Find(), which answers nullptr when the library is not there, as the
// engine's bridge does for a missing Java class.
namespace kestralib::gamelink {

// com.vantor.kestralib.gamelink.SDKKestraApp
class SDKKestraApp {
public:
    static SDKKestraApp* Find();

    void SetLogout(bool enable);
    void SetTestDevices(const std::vector<std::string>& deviceIds);
    // True when the library accepted the start; its outcome follows later on the main thread
    // through the start receiver, as the report text (empty, or JSON with "message").
    bool Initialize();

    // Where the library delivers its start report (the game object's "OnInitialize").
    static void SetStartReceiver(std::function<void(std::string)> receiver);
    static void ResetStatics();

    bool logout() const { return logout_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    static SDKKestraApp& App();
    bool logout_ = false;
    std::vector<std::string> testDevices_;
};

// com.vantor.kestralib.gamelink.SDKKestraParameters
class SDKKestraParameters {
public:
    using Value = std::variant<double, int64_t, std::string>;
    void Put(std::string_view key, double value);
    void Put(std::string_view key, int64_t value);
    void Put(std::string_view key, std::string_view value);
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Value>> entries_;
};

// com.vantor.kestralib.gamelink.SDKKestraAnalytics; records into the analytics journal under
// the sink name "kestra".
class SDKKestraAnalytics {
public:
    static SDKKestraAnalytics* Find();

    void LogEvent(std::string_view name, const SDKKestraParameters& parameters);
    void SetUserProperty(std::string_view name, std::string_view value);
};

}  // namespace kestralib::gamelink
