/*
 * Holds the player's place in a journey and moves it to and from JSON. Level counts from 1 while
 * the level list counts from 0, and both the lookup and the clamp rest on that. Reading starts
 * from the defaults and then takes what the record holds, so a partial record still loads.
 */
#include "src/core/JourneyInfo.h"

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/data/RecordJson.h"
#include "src/toolkits/analytics/AnalyticsClock.h"

namespace Tile {

namespace {

// The statistics' clock: the machine's, or the script's in a headless run.
FrameWork::DateTime LocalNow() {
    const auto now = Vantor::Toolkits::AnalyticsClock::Now();
    return FrameWork::DateTime{
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch())};
}

std::string ToIso(FrameWork::DateTime t) {
    std::string text = FrameWork::FormatDateTime(t);
    if (text.size() > 10) text[10] = 'T';
    return text;
}

FrameWork::DateTime FromIso(std::string text) {
    // Turns yyyy-MM-ddTHH:mm:ss.250Z into the spaced form the parser takes. A zone is dropped, not
    // applied, so the clock time stays as written.
    if (text.size() >= 19 && text[10] == 'T') text[10] = ' ';
    if (text.size() > 19) text.resize(19);  // fractions and zone are not kept
    if (auto t = FrameWork::ParseDateTime(text)) return *t;
    engine::Log::Warning("[JourneyInfo] unreadable StartTime: " + text);
    // An unreadable time costs a warning and not the whole record.
    return FrameWork::MinDateTime();
}

}  // namespace

JourneyInfo::JourneyInfo(int id) : Id(id), Level(1), StartTime(LocalNow()) {}

const LevelData& JourneyInfo::GetNowLevel() const {
    // Static, so that the returned reference stays valid after the call.
    static const LevelData empty;
    if (Level < 1 || Level > GroupLevels.Count()) {
        engine::Log::Warning("[JourneyInfo] no level " + std::to_string(Level) + " in journey " +
                             std::to_string(Id));
        return empty;
    }
    return GroupLevels.Levels[static_cast<size_t>(Level - 1)];
}

void JourneyInfo::ClampLevel() {
    // With 10 levels loaded, a Level of 14 becomes 10. The lower bound comes last and holds even
    // for an empty group.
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
    // Clears what v held before, so that an absent key gives the default and not an old value.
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
