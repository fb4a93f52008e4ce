#include "sdk/analyticsjournal/AnalyticsJournal.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace analyticsjournal {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

}  // namespace

std::filesystem::path AnalyticsJournal::FilePath() {
    return engine::Paths::PersistentDataPath() / "analytics.jsonl";
}

void AnalyticsJournal::Write(std::string_view sink, nlohmann::ordered_json record) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["sink"] = sink;
    for (auto& [key, value] : record.items()) line[key] = value;
    const auto path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // A read-only folder fails every event; one line says it.
    if (!out && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        engine::Log::Error(
            fmt::format("[AnalyticsJournal] cannot write {0}; events of this run are not journaled",
                        path.string()));
    }
}

std::vector<nlohmann::ordered_json> AnalyticsJournal::ReadAll() {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(FilePath(), std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        nlohmann::ordered_json parsed = nlohmann::ordered_json::value_t::discarded;
        if (!engine::JsonFile::LimitError(text, engine::JsonFile::kStoredMaxBytes))
            parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::Log::Warning(
                fmt::format("[AnalyticsJournal] line {0} is not a JSON object", number));
            continue;
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

nlohmann::ordered_json AnalyticsJournal::Parameter(std::string_view name, std::string_view type,
                                                   nlohmann::ordered_json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace analyticsjournal

namespace analyticsjournal {

void AnalyticsJournal::ResetStatics() {
    writeFailureLogged_ = false;
}

}  // namespace analyticsjournal

TILEVO_REGISTER_RESET(analyticsjournal::AnalyticsJournal);
