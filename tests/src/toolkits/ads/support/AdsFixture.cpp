/*
 * Builds the isolated process that the ad tests run in and offers the steps they share. The
 * constructor and Restart both go through ResetAll, which clears the statics, points the data
 * folder back at this test's directory and sets the simulator to fixed timings. The wall clock is
 * derived from the host's game time plus offset_, so advancing frames and calling Skip both move
 * it. Restart keeps the directory and offset_, which is how stored preferences and a skipped day
 * reach the next run.
 */
#include "tests/src/toolkits/ads/support/AdsFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"
#include "sdk/appservices/analytics/Analytics.h"
#include "sdk/appservices/analytics/Crashlytics.h"
#include "sdk/attribution/Attribution.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/FirebaseAnalytics.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace ads_test {

using namespace Vantor::Toolkits;

// The process id keeps parallel test processes apart and the counter separates fixtures within one
// process. Removing the folder first clears what an earlier process with the same id may have
// left.
AdsFixture::AdsFixture() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("tilevo-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Paths::SetPersistentDataPath(dir_);
    ResetAll();
}

AdsFixture::~AdsFixture() {
    pause_ = {};
    ResetAll();
    // ResetAll has just installed a clock source that captures this, so it must be dropped before
    // the fixture goes away.
    Vantor::Toolkits::AnalyticsClock::ResetStatics();
    engine::Paths::ResetStatics();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void AdsFixture::ResetAll() {
    AnalyticsClock::ResetStatics();
    host.FreshProcess();
    // The data folder is this test's.
    engine::Paths::SetPersistentDataPath(dir_);
    engine::Preferences::ResetStatics();
    engine::Application::ResetStatics();
    engine::Network::ResetStatics();
    AppSettings::ResetStatics();
    Tile::CloudConfig::ResetStatics();
    AnalyticsClock::ResetStatics();
    AnalyticsHelper::ResetStatics();
    FirebaseAnalytics::ResetStatics();
    AdjustAnalytics::ResetStatics();
    GameAnalytics::ResetStatics();
    attribution::Sdk::ResetStatics();
    appservices::Analytics::ResetStatics();
    appservices::Crashlytics::ResetStatics();
    analyticsjournal::AnalyticsSimulator::ResetStatics();
    // Installed after the last clock reset above, which would otherwise discard it. With 0.5 s of
    // game time and no skip it gives 09:00:00.5 on 10 March; with 86400 s skipped, the same time
    // on 11 March.
    AnalyticsClock::SetNowSource([this] {
        using namespace std::chrono;
        const auto start = local_days{year{2025} / 3 / 10} + hours{9};
        return time_point_cast<microseconds>(start) +
               duration_cast<microseconds>(
                   duration<double>(engine::Time::realtimeSinceStartup() + offset_));
    });
    AdManager::ResetStatics();
    // Set again on each reset, so a test's own change, such as Watch::Fail, ends at Restart.
    auto& sim = adsim::AdSimulator::Current();
    sim.startLatency = {0.1, 0.1};
    for (auto& kind : sim.kinds) {
        kind.fill = 1;
        kind.latency = {0.2, 0.2};
        kind.showFailure = 0;
        kind.duration = 2;
        kind.watch = adsim::Watch::Full;
    }
}

void AdsFixture::StartAds() {
    AppSettings::Instance().currentMediation = AdsMediation::MAX_APPLOVIN;
    AnalyticsHelper::Initialize();
    AdManager::Initialize();
    // Outlasts the 0.1 s start latency, so the SDK has reported its start on return.
    host.Advance(0.2);
}

void AdsFixture::StartAdsAndLoad() {
    StartAds();
    host.Advance(6.5);
}

std::vector<std::string> AdsFixture::Events(std::string_view name) const {
    std::vector<std::string> found;
    const std::string marker = "Event:" + std::string(name);
    for (const auto& line : const_cast<engine::TestHost&>(host).log().Lines()) {
        const auto at = line.text.find(marker);
        if (at == std::string::npos) continue;
        // Skips the six characters of "Event:", leaving the name and its values.
        const std::string rest = line.text.substr(at + 6);
        // The name must end here or be followed by a space, so asking for nu_start does not return
        // nu_started. The size test comes first and keeps the index within the string.
        if (rest.size() == name.size() || rest[name.size()] == ' ') found.push_back(rest);
    }
    return found;
}

bool AdsFixture::AdShowing() const {
    return adsim::AdScreen::Showing().has_value();
}

// The connection lives in pause_, which Restart clears, so a test has to call this again in the
// new run.
void AdsFixture::ForwardPause() {
    pause_ = engine::Application::onPause.Connect(
        [](bool pause) { AdManager::OnApplicationPause(pause); });
}

void AdsFixture::Restart() {
    pause_ = {};
    ResetAll();
}

}  // namespace ads_test
