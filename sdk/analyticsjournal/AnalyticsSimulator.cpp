/*
 * Holds one settings object in an optional that is empty until first use. Settings fills it from
 * the file or the defaults, while SetSettings fills it directly, so the file is then not read.
 * ResetStatics empties it, which makes the next Settings call load again and ends the life of
 * references returned earlier.
 */
#include "sdk/analyticsjournal/AnalyticsSimulator.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Paths.h"

namespace analyticsjournal {

namespace {

std::optional<AnalyticsSimulatorSettings>& Current() {
    static std::optional<AnalyticsSimulatorSettings> settings;
    return settings;
}

AnalyticsSimulatorSettings LoadFile() {
    AnalyticsSimulatorSettings settings;
    const auto path = engine::Paths::PersistentDataPath() / "AnalyticsSimulator.json";
    std::ifstream in(path);
    if (!in) return settings;
    // With exceptions off, malformed text yields a discarded value, which the object check below
    // catches.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning(fmt::format(
            "[AnalyticsSimulator] {0} is not a JSON object; using defaults", path.string()));
        return settings;
    }
    try {
        // A missing key keeps its default, but a key of the wrong type throws.
        settings.dependencyStatus = json.value("dependencyStatus", settings.dependencyStatus);
        settings.makerLibraryAvailable =
            json.value("makerLibraryAvailable", settings.makerLibraryAvailable);
        settings.makerStartReport = json.value("makerStartReport", settings.makerStartReport);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(
            fmt::format("[AnalyticsSimulator] {0}: {1}; using defaults", path.string(), e.what()));
        // A fresh object drops members already read: if makerLibraryAvailable is a text, a
        // dependencyStatus read before it is discarded too.
        return AnalyticsSimulatorSettings{};
    }
    return settings;
}

}  // namespace

const AnalyticsSimulatorSettings& AnalyticsSimulator::Settings() {
    if (!Current()) Current() = LoadFile();
    return *Current();
}

void AnalyticsSimulator::SetSettings(AnalyticsSimulatorSettings settings) {
    Current() = std::move(settings);
}

void AnalyticsSimulator::ResetStatics() {
    Current().reset();
}

}  // namespace analyticsjournal

TILEVO_REGISTER_RESET(analyticsjournal::AnalyticsSimulator);
