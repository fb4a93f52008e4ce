/*
 * Turns JSON files, remote settings and shipped tables into the players, rules and levels a
 * simulation takes. Input is checked in stages, first the key, then the kind of value, then its
 * range, and a failure becomes an InputError that names the file and the key. The remote settings
 * are process-wide state: ApplyRemoteJson changes them, SnapshotRules reads them as they stand,
 * and SaveRemote with RestoreRemote brackets such a change. A caller therefore saves, applies,
 * takes the snapshot and restores, in that order.
 */
#include "app/tilevo-sim/SimInputs.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/tilevo-sim/JourneyRuns.h"
#include "engine/platform/JsonNumbers.h"
#include "src/data/CloudConfig.h"
#include "src/data/DefaultBoards.h"
#include "src/data/JsonFields.h"
#include "src/data/PlayerData.h"
#include "src/data/RuleInputsAdapter.h"
#include "src/data/TbJourneyList.h"

namespace Tile::SimApp {

using nlohmann::json;

// Only parse errors are translated in the catch; the InputError for a non-object passes through it
// unchanged. An empty file is a parse error too.
json ReadJsonFile(const std::filesystem::path& file) {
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

namespace {

// Returns a pointer into the list that Properties() hands out, or null for an unknown key, so that
// list must outlive the use of the pointer.
const CloudConfig::Property* FindProperty(std::string_view key) {
    for (const auto& p : CloudConfig::Properties())
        if (p.attribute.cfgName == key) return &p;
    return nullptr;
}

// The defaults of a JSON-valued setting, to check its fields against.
json RecordDefaults(std::string_view key) {
// Expands to one test per record setting, each returning a value-initialised record as JSON. A key
// that matches none falls through to a null, which is what IsRecordKey tests for.
#define TILE_RECORD_DEFAULTS(name, rkey, field, type) \
    if (key == rkey) return json(type{});
    TILE_CLOUD_RECORDS(TILE_RECORD_DEFAULTS)
#undef TILE_RECORD_DEFAULTS
    return json();
}

bool IsRecordKey(std::string_view key) {
    return !RecordDefaults(key).is_null();
}

// Whether a value of the default's kind also fits the field: integers an int holds, numbers a
// float holds (every setting and record field is one or the other).
bool Fits(const json& dflt, const json& value) {
    // Kind alone is not enough: 3000000000 is an integer but exceeds a 32-bit int, and 1e39 is a
    // finite double but exceeds the largest float, about 3.4e38. The value must already be of the
    // default's kind, since get<double>() throws on a text.
    if (dflt.is_number_integer()) return engine::JsonInteger<int>(value).has_value();
    if (dflt.is_number_float())
        return std::isfinite(value.get<double>()) &&
               std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
    return true;
}

// The first field of given that fits none of its default's values; nothing when all fit.
std::optional<std::string> FirstOutOfRange(const json& defaults, const json& given) {
    // Indexing a const JSON object with a missing key is undefined, so callers run
    // FindFieldMismatch first to refuse unknown keys.
    for (const auto& [key, value] : given.items())
        if (!Fits(defaults[key], value)) return key;
    return std::nullopt;
}

// The value in the property's own type, or an error text.
CloudConfig::Value Convert(const std::string& file, const std::string& key, const json& value,
                           const CloudConfig::Value& current) {
    // Builds the error without throwing it; each caller writes the throw, which keeps the control
    // flow visible.
    auto wrong = [&](const char* wants) {
        return InputError(
            fmt::format("{0}: key \"{1}\" takes {2}, not {3}", file, key, wants, value.dump()));
    };
    // A record may come as an object or as a text holding one, and both end as the same compact
    // text. Only the fields given are in that text; the defaults serve for checking and are not
    // merged in.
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
        // Must come before FirstOutOfRange, which relies on known keys and matching kinds.
        if (const auto bad = FindFieldMismatch(RecordDefaults(key), record)) {
            const json defaults = RecordDefaults(key);
            if (bad->unknown)
                throw InputError(
                    fmt::format("{0}: key \"{1}.{2}\" is not a field of {1}", file, key, bad->key));
            throw InputError(fmt::format("{0}: key \"{1}.{2}\" takes {3}, not {4}", file, key,
                                         bad->key, KindName(defaults[bad->key]),
                                         record[bad->key].dump()));
        }
        if (const auto field = FirstOutOfRange(RecordDefaults(key), record))
            throw InputError(fmt::format("{0}: key \"{1}.{2}\" takes {3} the field holds, not {4}",
                                         file, key, *field, KindName(RecordDefaults(key)[*field]),
                                         record[*field].dump()));
        return record.dump();
    }
    // The current value is visited only for its type, which decides the kind accepted and the type
    // returned; its content is not used.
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
                // A number written as 2.0 is a floating-point value in JSON terms and is refused
                // here, though it is whole. JsonInteger then refuses an integer outside the range
                // of V.
                if (!value.is_number_integer()) throw wrong("an integer");
                const auto whole = engine::JsonInteger<V>(value);
                if (!whole) throw wrong("an integer the setting holds");
                return *whole;
            } else {
                // Integers are accepted for a floating-point setting. The range is checked before
                // the cast because converting a double beyond the range of V is undefined.
                if (!value.is_number()) throw wrong("a number");
                const double number = value.get<double>();
                if (!std::isfinite(number) ||
                    std::abs(number) > static_cast<double>(std::numeric_limits<V>::max()))
                    throw wrong("a number the setting holds");
                return static_cast<V>(number);
            }
        },
        current);
}

}  // namespace

void ApplyRemoteFile(const std::filesystem::path& file) {
    ApplyRemoteJson(file.string(), ReadJsonFile(file));
}

void ApplyRemoteJson(const std::string& name, const json& remote) {
    // Values are collected first and set in a second pass, so a bad key at the end of the file
    // leaves the settings before it untouched.
    std::vector<std::pair<const CloudConfig::Property*, CloudConfig::Value>> values;
    for (const auto& [key, value] : remote.items()) {
        const CloudConfig::Property* property = FindProperty(key);
        if (!property) throw InputError(fmt::format("{0}: unknown remote key \"{1}\"", name, key));
        CloudConfig::Value converted = Convert(name, key, value, property->get());
        // The game would refuse it and keep its default, so the run would not be the one asked.
        if (const std::string problem = property->problem(converted); !problem.empty())
            throw InputError(fmt::format("{0}: key \"{1}\" cannot be {2}: {3}", name, key,
                                         value.dump(), problem));
        values.emplace_back(property, std::move(converted));
    }
    for (const auto& [property, value] : values) property->set(value);
}

namespace {

// The game's player record as its save writes it, less what only a save holds (the tutorial's
// place, the game in progress), plus the two analytics counts.
json PlayerJson(const Sim::SimPlayer& p) {
    // The cast selects the JSON conversion of the base record, which knows nothing of the two
    // counts; that is why they are added by hand below.
    json j = static_cast<const PlayerData&>(p);
    j.erase("GuideIndex");
    j.erase("playing");
    j["allPlayCount"] = p.allPlayCount;
    j["continuousLoginDays"] = p.continuousLoginDays;
    return j;
}

}  // namespace

// The values carry no keys: each is identified by its place in Properties(), and RestoreRemote
// depends on the same order.
std::vector<CloudConfig::Value> SaveRemote() {
    std::vector<CloudConfig::Value> values;
    for (const auto& p : CloudConfig::Properties()) values.push_back(p.get());
    return values;
}

void RestoreRemote(const std::vector<CloudConfig::Value>& values) {
    const auto& properties = CloudConfig::Properties();
    // Stops at the shorter list, so a short list restores only the leading settings. The values go
    // in without the problem() check that ApplyRemoteJson makes.
    for (size_t i = 0; i < properties.size() && i < values.size(); ++i)
        properties[i].set(values[i]);
}

json CurrentRemoteValue(std::string_view key) {
    const CloudConfig::Property* property = FindProperty(key);
    if (!property) return json();
    return std::visit(
        [&](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                // Parses with exceptions off, so a malformed text yields a discarded JSON value
                // instead of a throw.
                if (IsRecordKey(key)) return json::parse(v, nullptr, false);
            }
            return json(v);
        },
        property->get());
}

bool IsPlayerJson(const json& given) {
    // A default player is converted just for its key names; the values are not compared. An object
    // without keys counts as a player file, since no key fails the test.
    const json defaults = PlayerJson({});
    for (const auto& [key, value] : given.items())
        if (!defaults.contains(key)) return false;
    return true;
}

Sim::SimPlayer ReadPlayerFile(const std::filesystem::path& file) {
    return PlayerFromJson(file.string(), ReadJsonFile(file));
}

Sim::SimPlayer PlayerFromJson(const std::string& name, const json& given,
                              const Sim::SimPlayer& base) {
    // The base serves twice: its JSON gives the keys and kinds to check against, and the values
    // for fields the file leaves out.
    const json defaults = PlayerJson(base);
    if (const auto bad = FindFieldMismatch(defaults, given)) {
        if (bad->unknown)
            throw InputError(fmt::format("{0}: unknown player key \"{1}\"", name, bad->key));
        throw InputError(fmt::format("{0}: key \"{1}\" takes {2}, not {3}", name, bad->key,
                                     KindName(defaults[bad->key]), given[bad->key].dump()));
    }
    if (const auto key = FirstOutOfRange(defaults, given))
        throw InputError(fmt::format("{0}: key \"{1}\" takes {2} the field holds, not {3}", name,
                                     *key, KindName(defaults[*key]), given[*key].dump()));
    // Given fields replace those of the base one by one. With a base whose allPlayCount is 12, a
    // file holding only BestScore 500 gives a player with BestScore 500 and allPlayCount 12.
    json merged = defaults;
    merged.update(given);
    // Starts from a fresh player, so only what PlayerJson wrote carries over from the base. A
    // field added to SimPlayer itself must be added there and here, or the base's value is lost.
    Sim::SimPlayer p;
    static_cast<PlayerData&>(p) = merged.get<PlayerData>();
    p.allPlayCount = merged["allPlayCount"];
    p.continuousLoginDays = merged["continuousLoginDays"];
    return p;
}

// Reads the settings at the moment of the call, so a run's own remote values must be applied
// before it and restored only after it.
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
    // The default boards supply only an id and a map; score target and collects stay empty, unlike
    // the journey levels, which go through SimLevelOf.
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
        // The message lists the ids the table does have, so a mistyped number can be corrected
        // without opening the table.
        std::vector<std::string> known;
        for (int id : JourneyIds()) known.push_back(std::to_string(id));
        throw InputError(fmt::format("unknown journey {0} (the journey table has {1})", journeyId,
                                     fmt::join(known, ", ")));
    }
    std::vector<Sim::SimLevel> levels;
    for (const LevelData& level : GroupLevels::LoadFromResoure(row->LevelCfg).Levels)
        levels.push_back(SimLevelOf(level));
    // A journey can be in the table while its level resource yields nothing; the message names
    // that resource to tell the case from an unknown id.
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
