#include "src/core/JourneyInfo.h"

#include <chrono>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/core/RecordJson.h"

namespace Tile {

namespace {

FrameWork::DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto day =
        std::chrono::local_days{std::chrono::year{local.tm_year + 1900} /
                                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return day + std::chrono::hours{local.tm_hour} + std::chrono::minutes{local.tm_min} +
           std::chrono::seconds{local.tm_sec};
}

std::string ToIso(FrameWork::DateTime t) {
    std::string text = FrameWork::FormatDateTime(t);
    if (text.size() > 10) text[10] = 'T';
    return text;
}

FrameWork::DateTime FromIso(std::string text) {
    if (text.size() >= 19 && text[10] == 'T') text[10] = ' ';
    if (text.size() > 19) text.resize(19);  // fractions and zone are not kept
    if (auto t = FrameWork::ParseDateTime(text)) return *t;
    engine::Log::Warning("[JourneyInfo] unreadable StartTime: " + text);
    return FrameWork::MinDateTime();
}

}  // namespace

JourneyInfo::JourneyInfo(int id) : Id(id), Level(1), StartTime(LocalNow()) {}

const LevelData& JourneyInfo::GetNowLevel() const {
    static const LevelData empty;
    if (Level < 1 || Level > GroupLevels.Count()) {
        engine::Log::Warning("[JourneyInfo] no level " + std::to_string(Level) + " in journey " +
                             std::to_string(Id));
        return empty;
    }
    return GroupLevels.Levels[static_cast<size_t>(Level - 1)];
}

void JourneyInfo::ClampLevel() {
    if (GroupLevels.Count() > 0 && Level > GroupLevels.Count()) Level = GroupLevels.Count();
    if (Level < 1) Level = 1;
}

void to_json(nlohmann::json& j, const JourneyInfo& v) {
    j = nlohmann::json{{"Id", v.Id},
                       {"Level", v.Level},
                       {"StartTime", ToIso(v.StartTime)},
                       {"IsFinishAll", v.IsFinishAll},
                       {"GroupLevels", v.GroupLevels}};
}

void from_json(const nlohmann::json& j, JourneyInfo& v) {
    v = JourneyInfo{};
    // Id * 100 + Level names a level in the reports: both stay far from overflowing it.
    ReadPresentInRange(j, "Id", v.Id, 0, JourneyInfo::kMaxId);
    ReadPresentInRange(j, "Level", v.Level, 1, JourneyInfo::kMaxLevel);
    if (auto it = j.find("StartTime"); it != j.end() && it->is_string())
        v.StartTime = FromIso(it->get<std::string>());
    ReadPresent(j, "IsFinishAll", v.IsFinishAll);
    ReadPresent(j, "GroupLevels", v.GroupLevels);
}

}  // namespace Tile
