#pragma once

#include <optional>
#include <string>

namespace analyticsjournal {

// How the desktop stand-ins of the analytics SDKs behave. Read on first use from
// "AnalyticsSimulator.json" in the data folder when it exists; every member is optional:
// {"dependencyStatus": "Available", "makerLibraryAvailable": true, "makerStartReport": ""}.
struct AnalyticsSimulatorSettings {
    // The app-services dependency check's answer, by status name.
    std::string dependencyStatus = "Available";
    // Whether the maker's Android analytics classes can be found.
    bool makerLibraryAvailable = true;
    // The text the maker's library reports after its start (empty: success).
    std::string makerStartReport;
};

class AnalyticsSimulator {
public:
    static const AnalyticsSimulatorSettings& Settings();
    // Tests set the behaviour directly instead of writing the file.
    static void SetSettings(AnalyticsSimulatorSettings settings);
    static void ResetStatics();
};

}  // namespace analyticsjournal
