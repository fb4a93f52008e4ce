#include "app/tilevo-sim/SimInputs.h"

#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/tilevo-sim/JourneyRuns.h"
#include "src/data/CloudConfig.h"
#include "src/data/DefaultBoards.h"
#include "src/data/JsonFields.h"
#include "src/data/PlayerData.h"
#include "src/data/RuleInputsAdapter.h"
#include "src/data/TbJourneyList.h"

namespace Tile::SimApp {

using nlohmann::json;

namespace {

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputError(fmt::format("{0}: cannot read the file", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    try {
        json j = json::parse(text.str());
        if (!j.is_object())
            throw InputError(fmt::format("{0}: expects a JSON object", file.string()));
        return j;
    } catch (const json::parse_error& e) {
        throw InputError(fmt::format("{0}: not JSON: {1}", file.string(), e.what()));
    }
}

const CloudConfig::Property* FindProperty(std::string_view key) {
    for (const auto& p : CloudConfig::Properties())
        if (p.attribute.cfgName == key) return &p;
    return nullptr;
}

// The defaults of a JSON-valued setting, to check its fields against.
json RecordDefaults(std::string_view key) {
#define TILE_RECORD_DEFAULTS(name, rkey, field, type) \
    if (key == rkey) return json(type{});
    TILE_CLOUD_RECORDS(TILE_RECORD_DEFAULTS)
#undef TILE_RECORD_DEFAULTS
    return json();
}

bool IsRecordKey(std::string_view key) {
    return !RecordDefaults(key).is_null();
}

// The value in the property's own type, or an error text.
CloudConfig::Value Convert(const std::string& file, const std::string& key, const json& value,
                           const CloudConfig::Value& current) {
    auto wrong = [&](const char* wants) {
        return InputError(
            fmt::format("{0}: key \"{1}\" takes {2}, not {3}", file, key, wants, value.dump()));
    };
    if (IsRecordKey(key)) {
        json record = value;
        if (value.is_string()) {
            try {
                record = json::parse(value.get<std::string>());
            } catch (const json::parse_error&) {
                throw wrong("a JSON object or its text");
            }
        }
        if (!record.is_object()) throw wrong("a JSON object or its text");
        if (const auto bad = FindFieldMismatch(RecordDefaults(key), record)) {
            const json defaults = RecordDefaults(key);
            if (bad->unknown)
                throw InputError(
                    fmt::format("{0}: key \"{1}.{2}\" is not a field of {1}", file, key, bad->key));
            throw InputError(fmt::format("{0}: key \"{1}.{2}\" takes {3}, not {4}", file, key,
                                         bad->key, KindName(defaults[bad->key]),
                                         record[bad->key].dump()));
        }
        return record.dump();
    }
    return std::visit(
        [&](const auto& v) -> CloudConfig::Value {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                if (!value.is_boolean()) throw wrong("true or false");
                return value.get<bool>();
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (!value.is_string()) throw wrong("a text");
                return value.get<std::string>();
            } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>) {
                if (!value.is_number_integer()) throw wrong("an integer");
                return static_cast<V>(value.get<int64_t>());
            } else {
                if (!value.is_number()) throw wrong("a number");
                return static_cast<V>(value.get<double>());
            }
        },
        current);
}

}  // namespace

void ApplyRemoteFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const json remote = ReadJson(file);
    std::vector<std::pair<const CloudConfig::Property*, CloudConfig::Value>> values;
    for (const auto& [key, value] : remote.items()) {
        const CloudConfig::Property* property = FindProperty(key);
        if (!property) throw InputError(fmt::format("{0}: unknown remote key \"{1}\"", name, key));
        values.emplace_back(property, Convert(name, key, value, property->get()));
    }
    for (const auto& [property, value] : values) property->set(value);
}

namespace {

// The game's player record as its save writes it, less what only a save holds (the tutorial's
// place, the game in progress), plus the two analytics counts.
json PlayerJson(const Sim::SimPlayer& p) {
    json j = static_cast<const PlayerData&>(p);
    j.erase("GuideIndex");
    j.erase("playing");
    j["allPlayCount"] = p.allPlayCount;
    j["continuousLoginDays"] = p.continuousLoginDays;
    return j;
}

}  // namespace

Sim::SimPlayer ReadPlayerFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const json given = ReadJson(file);
    const json defaults = PlayerJson({});
    if (const auto bad = FindFieldMismatch(defaults, given)) {
        if (bad->unknown)
            throw InputError(fmt::format("{0}: unknown player key \"{1}\"", name, bad->key));
        throw InputError(fmt::format("{0}: key \"{1}\" takes {2}, not {3}", name, bad->key,
                                     KindName(defaults[bad->key]), given[bad->key].dump()));
    }
    json merged = defaults;
    merged.update(given);
    Sim::SimPlayer p;
    static_cast<PlayerData&>(p) = merged.get<PlayerData>();
    p.allPlayCount = merged["allPlayCount"];
    p.continuousLoginDays = merged["continuousLoginDays"];
    return p;
}

Sim::SimRules SnapshotRules() {
    Sim::SimRules rules;
    const CloudRuleSettings live;
    Logic::RuleSettingsValues& g = rules.generator;
    g.diffRateClassicValue = live.diffRateClassic();
    g.diffRateJourneyValue = live.diffRateJourney();
    g.weightFillValValue = live.weightFillVal();
    g.limit1FillValValue = live.limit1FillVal();
    g.limit2FillValValue = live.limit2FillVal();
    g.roleTypeValue = live.roleType();
    g.afterReviveIgnoreDeadValue = live.afterReviveIgnoreDead();
    g.bestLimitRuleTypeValue = live.bestLimitRuleType();
    rules.grades.rows = TableShapeGrades().Rows();
    rules.randomRule = CloudConfig::randomRuleCfg();
    rules.hardMode = CloudConfig::hardModeCfg();
    rules.reviveLimit = CloudConfig::reviveLimit();
    rules.classicDefault = CloudConfig::classicDefault();
    for (const LevelData& level : DefaultBoards::Levels().Levels)
        rules.defaultBoards.push_back({.id = level.Id,
                                       .map = level.Map,
                                       .targetScore = 0,
                                       .collects = {},
                                       .itemsOnShapes = false});
    return rules;
}

std::vector<Sim::SimLevel> JourneyLevels(int journeyId) {
    const auto* row = CsvData::TbJourneyList::GetData(journeyId);
    if (!row) {
        std::vector<std::string> known;
        for (int id : JourneyIds()) known.push_back(std::to_string(id));
        throw InputError(fmt::format("unknown journey {0} (the journey table has {1})", journeyId,
                                     fmt::join(known, ", ")));
    }
    std::vector<Sim::SimLevel> levels;
    for (const LevelData& level : GroupLevels::LoadFromResoure(row->LevelCfg).Levels)
        levels.push_back(SimLevelOf(level));
    if (levels.empty())
        throw InputError(fmt::format("journey {0} has no levels ({1})", journeyId, row->LevelCfg));
    return levels;
}

std::vector<int> JourneyIds() {
    std::vector<int> ids;
    for (const auto& row : CsvData::TbJourneyList::List()) ids.push_back(row.ID);
    return ids;
}

}  // namespace Tile::SimApp
