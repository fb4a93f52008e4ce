/*
 * Gives analytics tests a private data folder, a clock they set by hand and readers for the
 * journal. Restart simulates a new run: it resets the process state and installs the folder,
 * default settings and clock again, while files in the folder remain. Tests move time by assigning
 * now, then check records through Records and Names.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"
#include "sdk/appservices/analytics/Analytics.h"
#include "sdk/appservices/analytics/Crashlytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/kestra/GameLink.h"
#include "src/persistence/LocalData.h"
#include "src/persistence/LocalDataController.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/FirebaseAnalytics.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/toolkits/analytics/KestraAnalytics.h"
#include "src/toolkits/analytics/KestraApp.h"
#include "src/toolkits/analytics/S2SMessage.h"
#include "src/toolkits/analytics/SDKKestraAnalytics.h"

namespace analytics_test {

using namespace Vantor::Toolkits;
using Json = nlohmann::ordered_json;

// Builds a local moment; fractions of a second are kept to the microsecond, so 9.9 becomes 9 s and
// 900000 µs. The date is not checked, so callers pass real calendar days.
inline LocalDateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, double s = 0) {
    using namespace std::chrono;
    return LocalDateTime{local_days{year{y} / mo / d}.time_since_epoch()} + hours{h} + minutes{mi} +
           duration_cast<microseconds>(duration<double>{s});
}

// A fresh process in its own data folder, with a manual clock and the log captured.
class AnalyticsFixture : public ::testing::Test {
protected:
    // Process id and counter make the folder unique, and any leftover of that name is removed
    // before the first run starts.
    AnalyticsFixture() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("tilevo-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Restart();
    }
    ~AnalyticsFixture() override {
        // Statics are reset while the fixture still exists, because the clock source installed by
        // Restart captures this.
        engine::StaticResets::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // What a new run of the app sees: the files stay, every static starts over.
    // The data folder, the host's log and the manual clock are this test's, not the process's.
    void Restart() {
        host.FreshProcess();
        engine::Paths::SetPersistentDataPath(dir_);
        // Settings return to their defaults here, so a test changes them after Restart and before
        // it initializes anything.
        AppSettings::Instance() = AppSettings{};
        AdjustAnalytics_Game::subscribeAdHooks = nullptr;
        // Reads now at each call, so assigning it moves the clock at once. Restart itself leaves
        // now alone.
        AnalyticsClock::SetNowSource([this] { return now; });
    }

    static AppSettings& Settings() { return AppSettings::Instance(); }

    // The journal's records of one sink, optionally of one kind.
    static std::vector<Json> Records(std::string_view sink, std::string_view kind = "") {
        std::vector<Json> out;
        for (auto& line : analyticsjournal::AnalyticsJournal::ReadAll())
            if (line["sink"] == sink && (kind.empty() || line["kind"] == kind)) out.push_back(line);
        return out;
    }
    // Expects each record to hold a text under "name".
    static std::vector<std::string> Names(const std::vector<Json>& records) {
        std::vector<std::string> names;
        for (auto& r : records) names.push_back(r["name"].get<std::string>());
        return names;
    }

    engine::TestHost host;
    // Frames do not move this clock; it changes only when a test assigns it.
    LocalDateTime now = At(2024, 3, 10, 9, 0, 0);
    std::filesystem::path dir_;
};

}  // namespace analytics_test
