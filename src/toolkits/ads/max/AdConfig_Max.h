#pragma once

#include <string>
#include <string_view>

namespace Vantor::Toolkits {

// The base of the channels' configuration assets.
struct AdConfig {
    bool enabledDebug = false;
    // The SDK key: a setting, not read by the channel.
    std::string AppKey;
};

// The mediation channel's configuration asset "AdConfig_Max": the unit ids per platform. The
// channel uses the Android ones; the "_NU" ids are carried but not used.
class AdConfig_Max : public AdConfig {
public:
    const std::string& Id_Reward() const { return Id_Reward_Android; }
    const std::string& Id_Interstitial() const { return Id_Interstitial_Android; }
    const std::string& Id_Banner() const { return Id_Banner_Android; }
    const std::string& Id_AppOpen() const { return Id_AppOpen_Android; }
    const std::string& Id_Reward_NU() const { return Id_Reward_Android_NU; }
    const std::string& Id_Interstitial_NU() const { return Id_Interstitial_Android_NU; }

    // The shipped asset; a missing or unreadable one gives empty ids, with one log line.
    static AdConfig_Max Load();
    // Fields by their names; a field of the wrong type keeps its default, with a warning.
    static AdConfig_Max FromText(std::string_view text);

    std::string Id_Reward_IOS;
    std::string Id_Interstitial_IOS;
    std::string Id_Banner_IOS;
    std::string Id_AppOpen_IOS;
    std::string Id_Reward_IOS_NU;
    std::string Id_Interstitial_IOS_NU;
    std::string Id_Reward_Android;
    std::string Id_Interstitial_Android;
    std::string Id_Banner_Android;
    std::string Id_AppOpen_Android;
    std::string Id_Reward_Android_NU;
    std::string Id_Interstitial_Android_NU;
};

}  // namespace Vantor::Toolkits
