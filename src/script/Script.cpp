/*
 * Turns the JSON text of a script into a seed and a list of typed steps, checking the values
 * before anything is run. ParseScript checks the outer object and hands each list item to
 * ParseStep, which picks a parser by the item's single key. Two flags owned by ParseScript pass
 * through the calls by reference, so a step can be refused because of what came before it. The
 * parsers report a bad value through StepContext, which throws, so the first fault ends the parse
 * and no partial script comes back.
 */
#include "src/script/Script.h"

#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/platform/JsonFile.h"
#include "engine/platform/JsonNumbers.h"

#include "src/core/PlayerData.h"
#include "src/data/CloudConfig.h"
#include "src/logic/ShapeDatas.h"
#include "src/script/ServiceSteps.h"

namespace Tile::Script {

using nlohmann::json;

namespace {

// Sets the row count, the row length and the range of drag targets. The error texts spell out 8
// and 7 themselves and have to change with it.
constexpr int kBoardSize = 8;

// Errors of one step carry its number (from 1) and kind.
struct StepContext {
    size_t index;
    std::string kind;

    // Being noreturn, it lets callers use a checked value straight after the test, as IntIn does
    // with *i.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ScriptError(fmt::format("step {0} ({1}): {2}", index + 1, kind, what));
    }
};

// Both bounds are inclusive. The value must be stored as a JSON integer and also fit an int, so
// 3.0 is refused although it is a whole number.
int IntIn(const StepContext& ctx, const json& v, const char* what, int min, int max) {
    const auto i = engine::JsonInteger<int>(v);
    if (!v.is_number_integer() || !i || *i < min || *i > max)
        ctx.Fail(fmt::format("{0} must be an integer from {1} to {2}, not {3}", what, min, max,
                             v.dump()));
    return *i;
}

// Each field must have the kind its default has: true/false, an integer an int holds, or a
// nested record checked the same way. Fields that default to null (the board, the tray) are
// the record reader's to check.
void CheckRecordFields(const StepContext& ctx, const json& fields, const json& defaults,
                       const std::string& prefix) {
    // Only the fields the script names are visited, so a partial record is fine; a name the
    // defaults lack is an error.
    for (const auto& [key, value] : fields.items()) {
        auto it = defaults.find(key);
        if (it == defaults.end())
            ctx.Fail(fmt::format("the player record has no field \"{0}{1}\"", prefix, key));
        if (it->is_null()) continue;
        // The default's kind picks the test, and whatever is neither boolean nor integer is taken
        // for a nested record. A record field of another kind, such as a text, would need its own
        // case here.
        const bool fits = it->is_boolean() ? value.is_boolean()
                          : it->is_number_integer()
                              ? value.is_number_integer() && engine::JsonInteger<int>(value)
                              : value.is_object();
        if (!fits)
            ctx.Fail(fmt::format("field \"{0}{1}\" cannot hold {2}", prefix, key, value.dump()));
        // The prefix grows with the depth, so a bad field "b" inside record "a" is reported as
        // "a.b".
        if (it->is_object()) CheckRecordFields(ctx, value, *it, prefix + key + ".");
    }
}

// The player record's fields by name, with a value of the kind each holds.
PlayerStep ParsePlayer(const StepContext& ctx, const json& v) {
    if (!v.is_object() || v.empty()) ctx.Fail("expects an object of player record fields");
    // A default-constructed record turned into JSON serves as the schema, so a field added to its
    // JSON form is accepted here without further change.
    CheckRecordFields(ctx, v, json(Tile::PlayerData{}), "");
    return PlayerStep{v};
}

// A script value of the kind checked below, as the value of the setting it reaches.
CloudConfig::Value AsSetting(const CloudConfig::Value& current, const json& value,
                             const std::string& text) {
    // The visit serves only to learn which type the setting holds; the current value itself is not
    // read. The result has that same type, which is what the property's own check is given.
    return std::visit(
        [&](const auto& v) -> CloudConfig::Value {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return text;
            else if constexpr (std::is_same_v<V, bool>)
                return value.get<bool>();
            else
                return static_cast<V>(value.get<double>());
        },
        current);
}

// Values must have the kind of the property they reach; the JSON-valued settings also take
// an object, which travels as its text.
RemoteStep ParseRemote(const StepContext& ctx, const json& v) {
    if (!v.is_object() || v.empty()) ctx.Fail("expects an object of remote keys and values");
    // The macro picks the key out of each entry in the cloud record list, so a record added there
    // is recognised here as well.
    static const std::set<std::string, std::less<>> recordKeys = {
#define TILE_RECORD_KEY(name, key, field, type) key,
        TILE_CLOUD_RECORDS(TILE_RECORD_KEY)
#undef TILE_RECORD_KEY
    };
    RemoteStep step;
    for (const auto& [key, value] : v.items()) {
        const CloudConfig::Property* property = nullptr;
        for (const auto& p : CloudConfig::Properties())
            if (p.attribute.cfgName == key) property = &p;
        if (!property) ctx.Fail(fmt::format("\"{0}\" is not a remote key", key));
        // Needed for its type alone: the branches below choose the accepted JSON kind by the
        // alternative it holds.
        const CloudConfig::Value current = property->get();
        std::string text;
        // Tested before the plain text branch, which would turn an object away. An object is
        // stored as its dumped text, a string as it stands.
        if (recordKeys.count(key)) {
            if (!value.is_object() && !value.is_string())
                ctx.Fail(fmt::format("\"{0}\" takes a JSON object or its text", key));
            text = value.is_string() ? value.get<std::string>() : value.dump();
        } else if (std::holds_alternative<bool>(current)) {
            if (!value.is_boolean()) ctx.Fail(fmt::format("\"{0}\" takes true or false", key));
            text = value.get<bool>() ? "true" : "false";
        } else if (std::holds_alternative<std::string>(current)) {
            if (!value.is_string()) ctx.Fail(fmt::format("\"{0}\" takes a text", key));
            text = value.get<std::string>();
        } else if (std::holds_alternative<int>(current) ||
                   std::holds_alternative<int64_t>(current)) {
            // The range follows the width of the setting: 3000000000 passes for an int64_t but is
            // refused for an int.
            const bool fits = std::holds_alternative<int>(current)
                                  ? engine::JsonInteger<int>(value).has_value()
                                  : engine::JsonInteger<int64_t>(value).has_value();
            if (!value.is_number_integer() || !fits)
                ctx.Fail(fmt::format("\"{0}\" takes an integer the setting holds, not {1}", key,
                                     value.dump()));
            text = value.dump();
        } else {
            // A double setting takes any number, while a narrower one must stay within the range
            // of float: 1e39 is refused there, since float ends near 3.4e38. Testing is_number
            // first keeps get<double> from throwing on other kinds.
            const bool fits = value.is_number() &&
                              (std::holds_alternative<double>(current) ||
                               std::abs(value.get<double>()) <= std::numeric_limits<float>::max());
            if (!fits) ctx.Fail(fmt::format("\"{0}\" takes a number", key));
            text = value.dump();
        }
        // A value a fetch would refuse stops the script rather than leave the setting as it is.
        if (const std::string problem = property->problem(AsSetting(current, value, text));
            !problem.empty())
            ctx.Fail(fmt::format("\"{0}\" is {1}", key, problem));
        step.values[key] = text;
    }
    return step;
}

// Rows come first in both the input and the result: a character at position 2 of the fourth string
// lands in cells[3][2]. The length is checked before the row is indexed, so each of the 64 cells
// gets a value or the step fails.
BoardStep ParseBoard(const StepContext& ctx, const json& v) {
    if (!v.is_array() || v.size() != kBoardSize) ctx.Fail("expects 8 row strings, row y = 0 first");
    BoardStep step;
    for (int y = 0; y < kBoardSize; ++y) {
        if (!v[y].is_string() || v[y].get<std::string>().size() != kBoardSize)
            ctx.Fail(fmt::format("row {0} must be a string of 8 cells", y));
        const std::string row = v[y].get<std::string>();
        for (int x = 0; x < kBoardSize; ++x) {
            auto cell = CellValue(row[x]);
            if (!cell)
                ctx.Fail(
                    fmt::format("row {0} has '{1}' at x = {2}; cells are '.', '1'-'9' or "
                                "'A'-'Z'",
                                y, row[x], x));
            step.cells[y][x] = *cell;
        }
    }
    return step;
}

TrayStep ParseTray(const StepContext& ctx, const json& v) {
    if (!v.is_array() || v.size() != 3) ctx.Fail("expects three shape ids (0 for an empty slot)");
    // The upper bound is the table's size itself, not one less, because 0 is taken by the empty
    // slot: with 40 shapes the accepted values are 0 to 40.
    const int count = static_cast<int>(Logic::ShapeDatas::Datas().size());
    TrayStep step;
    for (int k = 0; k < 3; ++k)
        step.shapeIds[k] = IntIn(ctx, v[k], fmt::format("slot {0}", k).c_str(), 0, count);
    return step;
}

WaitStep ParseWait(const StepContext& ctx, const json& v) {
    constexpr double kOneDay = 24 * 60 * 60;
    // The kind is tested first because get<double> throws on anything but a number or boolean.
    // Zero passes, and so does exactly one day, 86400 seconds.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
        ctx.Fail("expects a number of game seconds, 0 or more");
    if (v.get<double>() > kOneDay)
        ctx.Fail(
            fmt::format("{0} game seconds is more than one game day ({1})", v.dump(), kOneDay));
    return WaitStep{v.get<double>()};
}

DragStep ParseDrag(const StepContext& ctx, const json& v) {
    // Having both members and a size of 2 rules out extra ones. The presence test must come before
    // the lookups below, as operator[] on a const JSON object requires the key to exist.
    if (!v.is_object() || !v.contains("slot") || !v.contains("to") || v.size() != 2)
        ctx.Fail("expects {\"slot\": K, \"to\": [X, Y]}");
    const json& to = v["to"];
    if (!to.is_array() || to.size() != 2) ctx.Fail("\"to\" must be [X, Y]");
    DragStep step;
    step.slot = IntIn(ctx, v["slot"], "slot", 0, 2);
    for (const json& c : to) {
        const auto i = engine::JsonInteger<int>(c);
        // The message shows the whole target rather than the one bad coordinate. Once the loop is
        // through, both conversions are known to succeed, so they are dereferenced below without
        // another test.
        if (!c.is_number_integer() || !i || *i < 0 || *i >= kBoardSize)
            ctx.Fail(
                fmt::format("target {0} lies outside the board (x and y from 0 to 7)", to.dump()));
    }
    step.x = *engine::JsonInteger<int>(to[0]);
    step.y = *engine::JsonInteger<int>(to[1]);
    return step;
}

// Any text for the locale parts: a device may report an empty or malformed country.
DeviceStep ParseDevice(const StepContext& ctx, const json& v) {
    if (!v.is_object() || v.empty())
        ctx.Fail("expects an object of \"country\", \"language\" and \"online\"");
    // Members the script leaves out keep the defaults of DeviceStep.
    DeviceStep step;
    for (const auto& [key, value] : v.items()) {
        if (key == "country" || key == "language") {
            if (!value.is_string()) ctx.Fail(fmt::format("\"{0}\" takes a text", key));
            (key == "country" ? step.country : step.language) = value.get<std::string>();
        } else if (key == "online") {
            if (!value.is_boolean()) ctx.Fail("\"online\" takes true or false");
            step.online = value.get<bool>();
        } else {
            ctx.Fail(fmt::format("unknown member \"{0}\" (known: country, language, online)", key));
        }
    }
    return step;
}

// Checks kinds and ranges only; whether the journey table has a row for the Id comes out when the
// step is applied.
JourneyStep ParseJourney(const StepContext& ctx, const json& v) {
    if (!v.is_object() || v.empty())
        ctx.Fail("expects an object of journey record fields (Id, Level, IsFinishAll)");
    JourneyStep step;
    for (const auto& [key, value] : v.items()) {
        if (key == "Id") {
            step.id = IntIn(ctx, value, "Id", 1, 9999);
        } else if (key == "Level") {
            step.level = IntIn(ctx, value, "Level", 1, 9999);
        } else if (key == "IsFinishAll") {
            if (!value.is_boolean()) ctx.Fail("IsFinishAll takes true or false");
            step.isFinishAll = value.get<bool>();
        } else {
            ctx.Fail(fmt::format("the journey record has no field \"{0}\" (Id, Level, IsFinishAll)",
                                 key));
        }
    }
    return step;
}

std::string NonEmptyText(const StepContext& ctx, const json& v, const char* what) {
    if (!v.is_string() || v.get<std::string>().empty()) ctx.Fail(fmt::format("expects {0}", what));
    return v.get<std::string>();
}

// Both flags are read and updated here, so steps must be parsed in list order. The one-key test
// comes before begin() is used, and its error writes the step number itself because no kind is
// known yet for a StepContext.
Step ParseStep(size_t index, const json& item, bool& started, bool& remoteSeen) {
    if (!item.is_object() || item.size() != 1)
        throw ScriptError(
            fmt::format("step {0}: a step is an object with exactly one key", index + 1));
    const std::string kind = item.begin().key();
    const json& v = item.begin().value();
    const StepContext ctx{index, kind};
    if (kind == "player") {
        if (started) ctx.Fail("the player record is set before the game starts");
        return ParsePlayer(ctx, v);
    }
    if (kind == "remote") {
        // The service's data-synced callback takes effect once per run.
        if (remoteSeen) ctx.Fail("a script applies remote settings once, in one step");
        remoteSeen = true;
        return ParseRemote(ctx, v);
    }
    if (kind == "start") {
        // A value that is not a string compares unequal to all three names, so it ends in the same
        // error without a kind test of its own.
        if (v != "classic" && v != "app" && v != "journey")
            ctx.Fail(fmt::format("unknown mode {0}; \"classic\", \"app\" and \"journey\" are known",
                                 v.dump()));
        // From here on, later player and undo steps are refused.
        started = true;
        return StartStep{v.get<std::string>()};
    }
    if (kind == "device") return ParseDevice(ctx, v);
    if (kind == "pause") {
        if (!v.is_boolean()) ctx.Fail("expects true (to the background) or false (back)");
        return PauseStep{v.get<bool>()};
    }
    if (kind == "board") return ParseBoard(ctx, v);
    if (kind == "tray") return ParseTray(ctx, v);
    if (kind == "wait") return ParseWait(ctx, v);
    if (kind == "drag") return ParseDrag(ctx, v);
    if (kind == "tap") return TapStep{NonEmptyText(ctx, v, "an object name")};
    if (kind == "dump") return DumpStep{NonEmptyText(ctx, v, "a label")};
    if (kind == "reseed") {
        // An unsigned value too large for int64_t turns negative in the conversion, so the test
        // against 0 catches it too.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
            v.get<int64_t>() > std::numeric_limits<uint32_t>::max())
            ctx.Fail("expects an integer from 0 to 4294967295");
        return ReseedStep{v.get<uint32_t>()};
    }
    if (kind == "ads") {
        // ParseAdsStep knows nothing of step numbers, so its exception is caught and raised again
        // through Fail, which adds the number and kind.
        try {
            return ParseAdsStep(v);
        } catch (const std::invalid_argument& e) {
            ctx.Fail(e.what());
        }
    }
    if (kind == "undo") {
        if (started) ctx.Fail("the undo count is set before the game starts");
        return UndoStep{IntIn(ctx, v, "the undo count", 0, 999)};
    }
    // An empty answer means the kind is not a service step, and the search goes on below. A
    // recognised kind with a bad value comes back with an error text instead.
    if (auto step = ParseServiceStep(kind, v)) {
        if (!step->error.empty()) ctx.Fail(step->error);
        return step->step;
    }
    if (kind == "journey") return ParseJourney(ctx, v);
    // This list is written by hand and should name the same kinds as the table in StepKind.
    throw ScriptError(fmt::format(
        "step {0}: unknown step \"{1}\" (known: player, remote, start, board, tray, wait, drag, "
        "tap, dump, ads, undo, device, pause, settle, clock, message, journey, reseed)",
        index + 1, kind));
}

}  // namespace

// The table is indexed by the position of the step's type in the Step variant, so names and
// alternatives must keep the same order; a new step type needs its name at the matching place.
const char* StepKind(const Step& step) {
    static constexpr const char* kKinds[] = {
        "player", "remote", "start",  "board", "tray",   "wait",  "drag",    "tap",     "dump",
        "ads",    "undo",   "device", "pause", "settle", "clock", "message", "journey", "reseed"};
    return kKinds[step.index()];
}

Script ParseScript(const std::string& text) {
    json root;
    try {
        // Whatever the parser throws is turned into a ScriptError, so callers see malformed JSON
        // as they see any other script fault.
        root = engine::JsonFile::Parse(text);
    } catch (const std::exception& e) {
        throw ScriptError(fmt::format("not valid JSON: {0}", e.what()));
    }
    if (!root.is_object())
        throw ScriptError("a script is a JSON object {\"seed\": N, \"steps\": [...]}");
    // Unknown members are refused, so a misspelt "seed" stops the script instead of running it
    // with the default.
    for (const auto& [key, value] : root.items())
        if (key != "seed" && key != "steps")
            throw ScriptError(fmt::format("unknown member \"{0}\" (known: seed, steps)", key));
    Script script;
    // The seed is optional; without it script.seed keeps its initial value.
    if (root.contains("seed")) {
        const json& seed = root["seed"];
        const auto value = engine::JsonInteger<uint32_t>(seed);
        if (!seed.is_number_integer() || !value)
            throw ScriptError("\"seed\" must be an integer from 0 to 4294967295");
        script.seed = *value;
    }
    if (!root.contains("steps") || !root["steps"].is_array())
        throw ScriptError("\"steps\" must be a list of steps");
    // They live outside the loop because the rules they serve span the whole list. An empty list
    // is accepted and gives a script without steps.
    bool started = false;
    bool remoteSeen = false;
    const json& steps = root["steps"];
    for (size_t i = 0; i < steps.size(); ++i)
        script.steps.push_back(ParseStep(i, steps[i], started, remoteSeen));
    return script;
}

}  // namespace Tile::Script
