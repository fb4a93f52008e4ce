#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// What the ad stand-ins simulate: how long loads take, how often they fill, what an ad earns,
// how often a show fails and how the viewer treats a full-screen ad. The numbers come from the
// shipped resource "AdSimulator", overridden by "AdSimulator.json" in the data folder. Draws
// come from one generator seeded with the run's seed, so a run repeats.
namespace adsim {

enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };
constexpr size_t kAdKindCount = 4;
// "interstitial", "rewarded", "banner", "appopen".
std::string_view KindName(AdKind kind);
std::optional<AdKind> ParseKind(std::string_view name);

// How the simulated viewer treats a full-screen ad: "manual" waits for a tap on the close
// button; "full" watches to the end and closes it then; "close-early" closes it halfway through
// the countdown (as early as the ad allows); "fail" makes the show fail.
enum class Watch { Manual, Full, CloseEarly, Fail };
std::string_view WatchName(Watch watch);
std::optional<Watch> ParseWatch(std::string_view name);

// A closed range [min, max] of seconds or of dollars; a single number in the file is a point.
struct Range {
    double min = 0;
    double max = 0;
};

struct KindSettings {
    double fill = 0.9;            // chance that a load fills, 0..1
    Range latency{1.0, 3.0};      // seconds from the load request to its answer
    Range revenue{0.001, 0.01};   // USD earned by one impression
    double showFailure = 0.0;     // chance that a show fails, 0..1
    double duration = 5.0;        // seconds a full-screen ad runs before it can be closed
    Watch watch = Watch::Manual;  // the viewer
    double refresh = 30.0;        // banners: seconds between automatic reloads
};

struct Settings {
    Range startLatency{0.3, 0.8};  // seconds before an SDK reports its start
    std::array<KindSettings, kAdKindCount> kinds{};
    // Names the simulated networks fill with, drawn per fill.
    std::vector<std::string> networks{"Brightwave Test Ads"};

    KindSettings& operator[](AdKind kind) { return kinds[static_cast<size_t>(kind)]; }
    const KindSettings& operator[](AdKind kind) const { return kinds[static_cast<size_t>(kind)]; }
};

// Reads settings over a base: members that are present replace the base's, the rest stay.
// Throws std::invalid_argument naming the member when a value has the wrong type or range.
void ApplyKind(const nlohmann::json& object, KindSettings& kind);
Settings ParseSettings(const nlohmann::json& root, const Settings& base);

class AdSimulator {
public:
    // The settings of this run: the shipped ones, or the data folder's file over them. A file
    // that does not parse or holds a wrong value gives one log line and the shipped settings.
    static Settings& Current();

    // A uniform draw in [0, 1) from the run's generator.
    static double Draw();
    static double Draw(Range range);
    static bool Chance(double probability);
    static std::string DrawNetwork();

    // Runs the action after that many seconds of real time, on the main thread during a frame.
    // Stand-ins deliver every callback this way, never from inside the call that caused it.
    static void After(double seconds, std::function<void()> action);
    // Actions waiting; tests read it to see that nothing is left over.
    static size_t Pending();

    static void ResetStatics();

private:
    static void Tick();
};

}  // namespace adsim
