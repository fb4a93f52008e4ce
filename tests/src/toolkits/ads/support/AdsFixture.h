#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "sdk/ads/AdSimulator.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsClock.h"

namespace ads_test {

using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::LocalDateTime;
using Vantor::Toolkits::RewardedResult;

// A fresh process in its own data folder: the manual clock of the test host drives the game
// time, the SDK stand-ins and the wall clock the ad policy reads (2025-03-10 09:00 plus the
// frames, plus what a test skips with Skip). The simulated networks fill every load in 0.2 s,
// show every ad for 2 s and the viewer watches to the end, unless a test says otherwise.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture();
    ~AdsFixture() override;

    static adsim::KindSettings& Sim(adsim::AdKind kind) {
        return adsim::AdSimulator::Current()[kind];
    }
    // The app settings choose the mediation channel; statistics start; the ad policy starts
    // and the SDK reports its start a moment later.
    void StartAds();
    // StartAds, then time for the interstitial (after 4 s) and the rewarded video (6 s) to load.
    void StartAdsAndLoad();
    // The wall clock jumps ahead without frames.
    void Skip(double seconds) { offset_ += seconds; }
    // Analytics events sent to the app-services sink since the start, as "name | key=value".
    std::vector<std::string> Events(std::string_view name) const;
    bool AdShowing() const;
    // Forwards pause and resume to the ad policy, as the start-up object does.
    void ForwardPause();
    // A new run in the same data folder.
    void Restart();

    engine::TestHost host;
    std::filesystem::path dir_;
    double offset_ = 0;

private:
    void ResetAll();
    engine::ScopedConnection pause_;
};

}  // namespace ads_test
