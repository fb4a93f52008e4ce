#include "sdk/analyticsjournal/AnalyticsSimulator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace analyticsjournal {

namespace {

std::optional<AnalyticsSimulatorSettings>& Current() {
    static std::optional<AnalyticsSimulatorSettings> settings;
    return settings;
}

// Any failure, from a folder in the file's place to a wrongly typed value, gives the defaults
// with one line.
AnalyticsSimulatorSettings LoadFile() {
    AnalyticsSimulatorSettings settings;
    const auto path = engine::Paths::PersistentDataPath() / "AnalyticsSimulator.json";
    try {
        const auto text = engine::JsonFile::ReadText(path);
        if (!text) return settings;
        const auto json = engine::JsonFile::Parse(*text);
        if (!json.is_object()) {
            engine::Log::Warning(fmt::format(
                "[AnalyticsSimulator] {0} is not a JSON object; using defaults", path.string()));
            return settings;
        }
        settings.dependencyStatus = json.value("dependencyStatus", settings.dependencyStatus);
        settings.makerLibraryAvailable =
            json.value("makerLibraryAvailable", settings.makerLibraryAvailable);
        settings.makerStartReport = json.value("makerStartReport", settings.makerStartReport);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            fmt::format("[AnalyticsSimulator] {0}: {1}; using defaults", path.string(), e.what()));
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
