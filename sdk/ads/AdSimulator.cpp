/*
 * Supplies the simulated ad network's settings, random draws and delayed callbacks. Settings are
 * built in layers on first use: built-in values, then the shipped resource, then a local file in
 * the persistent data folder. One random generator serves all draws, and one job list is emptied
 * by Tick on the engine's early update. All of this lives in a single State that ResetStatics
 * returns to its unloaded form.
 */
#include "sdk/ads/AdSimulator.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"

namespace adsim {

using nlohmann::json;

namespace {

constexpr const char* kResource = "AdSimulator";
constexpr const char* kFileName = "AdSimulator.json";
// Indexed by the enum's value and used for parsing too, so the order must match AdKind; the same
// holds for kWatchNames and Watch.
constexpr std::array<std::string_view, kAdKindCount> kKindNames = {"interstitial", "rewarded",
                                                                   "banner", "appopen"};
constexpr std::array<std::string_view, 4> kWatchNames = {"manual", "full", "close-early", "fail"};

// A due time is in seconds on the real-time clock; order rises with each request and settles ties.
struct Job {
    double due;
    uint64_t order;
    std::function<void()> action;
};

// settings and random stay null until first needed, and tick is connected by the first After.
struct State {
    std::unique_ptr<Settings> settings;
    std::unique_ptr<engine::Random> random;
    std::vector<Job> jobs;
    uint64_t nextOrder = 0;
    engine::ScopedConnection tick;
};

State& S() {
    static State state;
    return state;
}

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::invalid_argument(fmt::format("\"{0}\" {1}", where, what));
}

// Written as a negated "inside" test so that NaN, which fails every comparison, is refused as
// well.
double Number(const json& v, const std::string& where, double min, double max) {
    if (!v.is_number()) Bad(where, "must be a number");
    const double d = v.get<double>();
    if (!(d >= min && d <= max)) Bad(where, fmt::format("must lie from {0} to {1}", min, max));
    return d;
}

// A single number becomes a range with equal ends, so a latency of 2 always draws exactly 2.
Range ReadRange(const json& v, const std::string& where, double max) {
    if (v.is_number()) {
        const double d = Number(v, where, 0, max);
        return {d, d};
    }
    if (!v.is_array() || v.size() != 2) Bad(where, "must be a number or [min, max]");
    Range r{Number(v[0], where, 0, max), Number(v[1], where, 0, max)};
    if (r.max < r.min) Bad(where, "has its maximum below its minimum");
    return r;
}

// Built-in values, the same as the shipped resource: most loads fill within one to three
// seconds, interstitials and app-open ads run 5 s, rewarded videos 10 s.
Settings BuiltIn() {
    // startLatency is not set here and keeps the default that Settings gives it.
    Settings s;
    s.networks = {"Brightwave Test Ads", "Northpeak Media", "Lumen Exchange"};
    s[AdKind::Interstitial] = {0.9, {1.0, 3.0}, {0.004, 0.02}, 0.02, 5.0, Watch::Manual, 30};
    s[AdKind::Rewarded] = {0.85, {1.0, 3.0}, {0.008, 0.03}, 0.02, 10.0, Watch::Manual, 30};
    s[AdKind::Banner] = {0.95, {0.5, 1.5}, {0.0002, 0.001}, 0.0, 0.0, Watch::Manual, 30};
    s[AdKind::AppOpen] = {0.8, {1.0, 3.0}, {0.003, 0.015}, 0.02, 5.0, Watch::Manual, 30};
    return s;
}

// Each layer changes only the keys it names. A layer with any error is dropped whole, with a
// warning, and the one beneath stays in force.
Settings LoadSettings() {
    Settings shipped = BuiltIn();
    if (auto text = engine::Resources::LoadText(kResource)) {
        try {
            shipped = ParseSettings(json::parse(*text), shipped);
        } catch (const std::exception& e) {
            engine::Log::Warning(fmt::format(
                "[AdSimulator] Shipped settings ignored, built-in values kept: {0}", e.what()));
            shipped = BuiltIn();
        }
    }
    const auto local = engine::Paths::PersistentDataPath() / kFileName;
    std::ifstream in(local, std::ios::binary);
    // Having no local file is the normal case and is not logged.
    if (!in) return shipped;
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseSettings(json::parse(text.str()), shipped);
    } catch (const std::exception& e) {
        engine::Log::Warning(fmt::format("[AdSimulator] {0} ignored, shipped settings kept: {1}",
                                         local.string(), e.what()));
        return shipped;
    }
}

}  // namespace

std::string_view KindName(AdKind kind) {
    return kKindNames[static_cast<size_t>(kind)];
}

std::optional<AdKind> ParseKind(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<AdKind>(i);
    return std::nullopt;
}

std::string_view WatchName(Watch watch) {
    return kWatchNames[static_cast<size_t>(watch)];
}

std::optional<Watch> ParseWatch(std::string_view name) {
    for (size_t i = 0; i < kWatchNames.size(); ++i)
        if (kWatchNames[i] == name) return static_cast<Watch>(i);
    return std::nullopt;
}

// Writes into kind as it reads, so a bad key can leave earlier ones applied. ParseSettings passes
// part of its own copy, which is discarded on a throw.
void ApplyKind(const json& object, KindSettings& kind) {
    if (!object.is_object()) Bad("kind", "must be an object");
    for (const auto& [key, v] : object.items()) {
        if (key == "fill") {
            kind.fill = Number(v, key, 0, 1);
        } else if (key == "latency") {
            kind.latency = ReadRange(v, key, 3600);
        } else if (key == "revenue") {
            kind.revenue = ReadRange(v, key, 1000);
        } else if (key == "showFailure") {
            kind.showFailure = Number(v, key, 0, 1);
        } else if (key == "duration") {
            kind.duration = Number(v, key, 0, 600);
        } else if (key == "refresh") {
            kind.refresh = Number(v, key, 1, 3600);
        } else if (key == "watch") {
            // A value that is not a string takes the same path as an unknown word and gets the
            // same message.
            auto watch = v.is_string() ? ParseWatch(v.get<std::string>()) : std::nullopt;
            if (!watch) Bad(key, "must be \"manual\", \"full\", \"close-early\" or \"fail\"");
            kind.watch = *watch;
        } else {
            Bad(key,
                "is not a setting (fill, latency, revenue, showFailure, duration, refresh, "
                "watch)");
        }
    }
}

// Works on a copy of base and returns it only when every member was accepted; unknown members are
// errors, so a misspelt key is reported.
Settings ParseSettings(const json& root, const Settings& base) {
    if (!root.is_object()) Bad("AdSimulator", "must be an object");
    Settings s = base;
    for (const auto& [key, v] : root.items()) {
        if (key == "startLatency") {
            s.startLatency = ReadRange(v, key, 3600);
        } else if (key == "networks") {
            if (!v.is_array() || v.empty()) Bad(key, "must be a list of names");
            // A given list replaces the base's networks instead of adding to them.
            s.networks.clear();
            for (const json& n : v) {
                if (!n.is_string() || n.get<std::string>().empty()) Bad(key, "holds a non-name");
                s.networks.push_back(n.get<std::string>());
            }
        } else if (auto kind = ParseKind(key)) {
            try {
                ApplyKind(v, s[*kind]);
            } catch (const std::invalid_argument& e) {
                // Adds the kind to the message, as in: rewarded: "fill" must be a number.
                throw std::invalid_argument(fmt::format("{0}: {1}", key, e.what()));
            }
        } else {
            Bad(key,
                "is not a member (startLatency, networks, interstitial, rewarded, banner, "
                "appopen)");
        }
    }
    return s;
}

// Loads once and hands out a mutable reference, so changes made through it last until
// ResetStatics, which also ends the reference's life.
Settings& AdSimulator::Current() {
    State& s = S();
    if (!s.settings) s.settings = std::make_unique<Settings>(LoadSettings());
    return *s.settings;
}

double AdSimulator::Draw() {
    State& s = S();
    // The clock seed is the run's seed in scripted and test runs.
    if (!s.random) s.random = std::make_unique<engine::Random>(engine::Random::ClockSeed());
    return s.random->NextDouble();
}

double AdSimulator::Draw(Range range) {
    const double u = Draw();
    // With a range of 1 to 3, a draw of 0.25 gives 1.5.
    return range.min + (range.max - range.min) * u;
}

bool AdSimulator::Chance(double probability) {
    // Draws even when the probability is 0 or 1, so changing a setting does not shift the later
    // numbers of a seeded run.
    const double u = Draw();
    return u < probability;
}

std::string AdSimulator::DrawNetwork() {
    const auto& names = Current().networks;
    // With three names a draw of 0.7 gives 2.1 and so index 2; the cap keeps a draw of 1 in range.
    // The list must not be empty, or size() - 1 wraps round.
    const auto index = std::min(names.size() - 1, static_cast<size_t>(Draw() * names.size()));
    return names[index];
}

// The action does not run inside this call, even with a delay of 0 or less; it waits for a Tick.
void AdSimulator::After(double seconds, std::function<void()> action) {
    State& s = S();
    if (!s.tick.Connected()) s.tick = engine::Runtime::onEarlyUpdate().Connect(&AdSimulator::Tick);
    s.jobs.push_back({engine::Time::realtimeSinceStartup() + std::max(0.0, seconds), s.nextOrder++,
                      std::move(action)});
}

size_t AdSimulator::Pending() {
    return S().jobs.size();
}

void AdSimulator::Tick() {
    State& s = S();
    // Read once, so all jobs of this call are measured against the same moment.
    const double now = engine::Time::realtimeSinceStartup();
    // Due jobs in time order, then in the order they were asked for; a job may add new ones.
    while (true) {
        auto due = s.jobs.end();
        // The search starts afresh after each job because an action may add jobs or clear the
        // list, which would invalidate kept iterators.
        for (auto it = s.jobs.begin(); it != s.jobs.end(); ++it) {
            if (it->due > now) continue;
            if (due == s.jobs.end() || it->due < due->due ||
                (it->due == due->due && it->order < due->order))
                due = it;
        }
        if (due == s.jobs.end()) return;
        // Moved out and erased before the call: an action that calls After can make the vector
        // reallocate, and due would then point nowhere.
        auto action = std::move(due->action);
        s.jobs.erase(due);
        if (action) action();
    }
}

// Waiting jobs are dropped without being run. The next use loads the settings, seeds the generator
// and connects the tick again.
void AdSimulator::ResetStatics() {
    State& s = S();
    s.settings.reset();
    s.random.reset();
    s.jobs.clear();
    s.nextOrder = 0;
    s.tick = {};
}

}  // namespace adsim

TILEVO_REGISTER_RESET(adsim::AdSimulator);
