#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

// Desktop stand-in for the ad-mediation SDK: one start, a bottom banner and one loaded ad per
// full-screen kind and unit, filled by the simulated networks of sdk/ads/AdSimulator. Every
// answer arrives later, on the main thread during a frame, through the callback events below;
// a listener that disconnected (its channel is gone) is simply not called.
namespace mediation {

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER", "APPOPEN"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;  // expected revenue of the impression, USD
    std::string ToString() const;
};

enum class ErrorCode { NoFill, AlreadyShowing, NotReady, DisplayFailed, NotStarted };
std::string_view ErrorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::NoFill;
    std::string message;
    std::string ToString() const;
};

struct Reward {
    std::string label = "reward";
    int amount = 1;
    std::string ToString() const;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The callbacks of one full-screen kind, each with the ad unit id first.
struct FullScreenCallbacks {
    engine::Event<const std::string&, const AdInfo&> onLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onDisplayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> onDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onClicked;
    engine::Event<const std::string&, const AdInfo&> onRevenuePaid;
    engine::Event<const std::string&, const std::string&, const AdInfo&>
        onReviewCreativeIdGenerated;
    engine::Event<const std::string&, const AdInfo&> onHidden;
    // Rewarded videos only.
    engine::Event<const std::string&, const Reward&, const AdInfo&> onReceivedReward;
};

struct BannerCallbacks {
    engine::Event<const std::string&, const AdInfo&> onLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onClicked;
    engine::Event<const std::string&, const AdInfo&> onRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> onExpanded;
    engine::Event<const std::string&, const AdInfo&> onCollapsed;
};

// What the game asked of the SDK, for tests.
struct Requests {
    bool consentSet = false;
    bool userConsent = false;
    bool ageRestricted = false;
    bool doNotSell = false;
    std::string userId;
    bool creativeDebugger = false;
    bool verboseLogging = false;
    int debuggerShown = 0;
    // Banner: in the order they were asked for.
    std::vector<std::string> bannerCalls;
};

class Sdk {
public:
    static engine::Event<bool>& onSdkStarted();
    static FullScreenCallbacks& Interstitial();
    static FullScreenCallbacks& Rewarded();
    static FullScreenCallbacks& AppOpen();
    static BannerCallbacks& Banner();

    static void SetUserConsent(bool consent);
    static void SetAgeRestrictedUser(bool restricted);
    static void SetDoNotSell(bool doNotSell);
    static void SetUserId(std::string_view id);
    // Reports onSdkStarted(true) after the simulated start time.
    static void Start();
    static bool IsStarted();

    static void CreateBanner(std::string_view unitId, BannerPosition position);
    static void SetBannerExtraParameter(std::string_view unitId, std::string_view key,
                                        std::string_view value);
    static void SetBannerBackgroundColor(std::string_view unitId, engine::Color color);
    static void StopBannerAutoRefresh(std::string_view unitId);
    static void LoadBanner(std::string_view unitId);
    static void ShowBanner(std::string_view unitId);
    static void HideBanner(std::string_view unitId);
    static void DestroyBanner(std::string_view unitId);

    static bool IsInterstitialReady(std::string_view unitId);
    static void LoadInterstitial(std::string_view unitId);
    static void ShowInterstitial(std::string_view unitId, std::string_view placement,
                                 std::string_view customData);
    static bool IsRewardedReady(std::string_view unitId);
    static void LoadRewarded(std::string_view unitId);
    static void ShowRewarded(std::string_view unitId, std::string_view placement,
                             std::string_view customData);
    static bool IsAppOpenReady(std::string_view unitId);
    static void LoadAppOpen(std::string_view unitId);
    static void ShowAppOpen(std::string_view unitId);

    static void ShowMediationDebugger();
    static void SetCreativeDebuggerEnabled(bool enabled);
    static void SetVerboseLogging(bool enabled);

    static const Requests& requests();
    static void ResetStatics();
};

}  // namespace mediation
