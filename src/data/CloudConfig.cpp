/*
 * Keeps the remotely tunable settings in one State and moves them between the stored preferences,
 * the fetched remote values and the ad settings. The macro lists generate the storage, the
 * accessors and the Properties table, and Load, UpdateConfig and GetValues all walk that table.
 * Load restores the last saved values; UpdateConfig lays the fetched ones over what is set, tells
 * the listeners and saves the result. On both paths a value is converted and checked before it is
 * set, so a bad one leaves the other properties unharmed.
 */
#include "src/data/CloudConfig.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/JsonNumbers.h"
#include "engine/platform/Preferences.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/data/ConfigClass.h"
#include "src/data/FetchedValuesCheck.h"
#include "src/settings/AppSettings.h"

namespace Tile {

using Vantor::Toolkits::FirebaseRemoteConfig;

namespace {

constexpr const char* kPrefKey = "CloudConfig";

// One struct holds everything, so ResetStatics can restore all defaults with a single assignment.
// The macro lists expand to its fields, with dflt as a scalar's initial value.
struct State {
#define TILE_STORE_SCALAR(name, key, type, dflt, range) type name = dflt;
    TILE_CLOUD_SCALARS(TILE_STORE_SCALAR)
    TILE_CLOUD_SCALARS_AFTER_JSON(TILE_STORE_SCALAR)
#undef TILE_STORE_SCALAR
#define TILE_STORE_RECORD(name, key, field, type) type field;
    TILE_CLOUD_RECORDS(TILE_STORE_RECORD)
#undef TILE_STORE_RECORD
    AdNewUserOPTS adNewUserOPTS;
    // Lets UpdateConfig run once; it has no entry in Properties, so it isn't saved and starts
    // false in each process.
    bool updated = false;
};

State& S() {
    static State state;
    return state;
}

std::string ToText(const CloudConfig::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

// A stored JSON value converted to the property's type; throws when it does not convert.
template <class T>
T FromStored(const nlohmann::json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        // Numbers and a few spellings of text count as well: 2 gives true, "True" gives true, but
        // the text "1" throws.
        if (j.is_boolean()) return j.get<bool>();
        if (j.is_number()) return j.get<double>() != 0;
        if (j.is_string()) {
            auto s = j.get<std::string>();
            if (s == "true" || s == "True") return true;
            if (s == "false" || s == "False") return false;
        }
        throw std::invalid_argument("not a bool: " + j.dump());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) return j.get<std::string>();
        throw std::invalid_argument("not a text: " + j.dump());
    } else {
        double number = 0;
        if (j.is_number()) {
            number = j.get<double>();
        } else if (j.is_string()) {
            size_t used = 0;
            auto s = j.get<std::string>();
            number = std::stod(s, &used);
            // stod stops at the first character it can't use: "12abc" gives 12 with used at 2 of
            // 5, so a partial read is refused.
            if (used != s.size()) throw std::invalid_argument("not a number: " + s);
        } else {
            throw std::invalid_argument("not a number: " + j.dump());
        }
        // stod accepts "nan", and a NaN would pass the size comparison below because no
        // greater-than test holds for it.
        if (!std::isfinite(number)) throw std::invalid_argument("not a finite number");
        if constexpr (std::is_integral_v<T>) {
            // A whole JSON number skips the double: above 2^53 a double can't hold every integer,
            // so 9007199254740993 would turn into 9007199254740992.
            if (j.is_number_integer()) {
                auto whole = engine::JsonInteger<T>(j);
                if (!whole) throw std::out_of_range("value out of range: " + j.dump());
                return *whole;
            }
            // Fractions and numeric text are rounded, ties going to even in the default rounding
            // mode: 2.5 becomes 2 and 3.5 becomes 4.
            number = std::nearbyint(number);
            auto whole = engine::JsonInteger<T>(nlohmann::json(number));
            if (!whole) throw std::out_of_range("value out of range: " + j.dump());
            return *whole;
        } else {
            if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
                throw std::out_of_range("value out of range: " + j.dump());
            return static_cast<T>(number);
        }
    }
}

// Asks the remote configuration for a value of the property's type.
bool Fetch(const CloudConfig::Value& current, std::string_view key, CloudConfig::Value& out) {
    // current serves only for its type, which picks the remote call and the alternative stored in
    // out. False means no value came and out is untouched; a value too large for the type throws.
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>) {
                int64_t fetched = 0;
                if (!FirebaseRemoteConfig::TryGetLongConfig(key, fetched)) return false;
                // The remote integer has 64 bits, so 3000000000 arrives intact but must be refused
                // for an int property before the cast could change it.
                if (fetched < std::numeric_limits<V>::min() ||
                    fetched > std::numeric_limits<V>::max())
                    throw std::out_of_range(fmt::format("{0} does not fit the property", fetched));
                out = static_cast<V>(fetched);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                double fetched = 0;
                if (!FirebaseRemoteConfig::TryGetDoubleConfig(key, fetched)) return false;
                if (!std::isfinite(fetched) ||
                    std::abs(fetched) > static_cast<double>(std::numeric_limits<V>::max()))
                    throw std::out_of_range(fmt::format("{0} does not fit the property", fetched));
                out = static_cast<V>(fetched);
            } else if constexpr (std::is_same_v<V, bool>) {
                bool fetched = false;
                if (!FirebaseRemoteConfig::TryGetBoolConfig(key, fetched)) return false;
                out = fetched;
            } else {
                std::string fetched;
                if (!FirebaseRemoteConfig::TryGetStringConfig(key, fetched)) return false;
                out = fetched;
            }
            return true;
        },
        current);
}

// A fetched text as a JSON string for the log, bytes that are no UTF-8 replaced.
std::string QuotedText(const std::string& text) {
    // The default handler throws on invalid UTF-8, which would lose the report about a bad value,
    // so such bytes are replaced; -1 keeps the text on one line.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::string RangeProblem(const CloudConfig::Value& value, CloudRange range) {
    // bool counts as arithmetic in C++, hence the explicit exclusion. Both bounds are allowed:
    // with a range of 0 to 10, 10 passes and 11 is reported. An empty result means no problem.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const double number = static_cast<double>(std::get<T>(value));
        if (!range.any && (number < range.min || number > range.max))
            return fmt::format("out of its range {0} to {1}", range.min, range.max);
    }
    return "";
}

CloudConfig::Value ConvertStored(const CloudConfig::Value& current, const nlohmann::json& j) {
    return std::visit(
        [&](const auto& v) -> CloudConfig::Value {
            return FromStored<std::decay_t<decltype(v)>>(j);
        },
        current);
}

}  // namespace

// The getter returns a reference into the State, so it shows later changes. The setter stores its
// argument without a range check; Load and UpdateConfig do that check through Properties.
#define TILE_DEFINE_SCALAR(name, key, type, dflt, range) \
    const type& CloudConfig::name() {                    \
        return S().name;                                 \
    }                                                    \
    void CloudConfig::Set##name(type v) {                \
        S().name = std::move(v);                         \
    }
TILE_CLOUD_SCALARS(TILE_DEFINE_SCALAR)
TILE_CLOUD_SCALARS_AFTER_JSON(TILE_DEFINE_SCALAR)
#undef TILE_DEFINE_SCALAR

#define TILE_DEFINE_RECORD(name, key, field, type)       \
    std::string CloudConfig::name() {                    \
        return ConfigClass::ToJson(S().field);           \
    }                                                    \
    void CloudConfig::Set##name(std::string_view json) { \
        ConfigClass::FromJson(S().field, json);          \
    }                                                    \
    type& CloudConfig::field() {                         \
        return S().field;                                \
    }
TILE_CLOUD_RECORDS(TILE_DEFINE_RECORD)
#undef TILE_DEFINE_RECORD

AdNewUserOPTS& CloudConfig::adNewUserOPTS() {
    return S().adNewUserOPTS;
}
bool CloudConfig::updated() {
    return S().updated;
}

engine::Event<>& CloudConfig::onUpdateEvent() {
    static engine::Event<> event;
    return event;
}

engine::Event<const std::string&>& CloudConfig::onABTestTag() {
    static engine::Event<const std::string&> event;
    return event;
}

const std::vector<CloudConfig::Property>& CloudConfig::Properties() {
// Each entry wraps typed access in a Value, so the loops need not know the type. set throws if the
// Value holds another alternative than the property's own.
#define TILE_SCALAR_ENTRY(name, key, type, dflt, range)            \
    Property{#name,                                                \
             {key},                                                \
             [] { return Value(S().name); },                       \
             [](const Value& v) { S().name = std::get<type>(v); }, \
             [](const Value& v) { return RangeProblem<type>(v, range); }},
// A record travels as JSON text: its Value is a string, so Fetch asks for text, FromStored insists
// on a JSON string, and Problem examines that text before FromJson writes the fields.
#define TILE_RECORD_ENTRY(name, key, field, type)                                      \
    Property{#name,                                                                    \
             {key},                                                                    \
             [] { return Value(CloudConfig::name()); },                                \
             [](const Value& v) { CloudConfig::Set##name(std::get<std::string>(v)); }, \
             [](const Value& v) { return ConfigClass::Problem<type>(std::get<std::string>(v)); }},
    // The table order is also the key order of the saved JSON: scalars, records, then the
    // remaining scalars.
    static const std::vector<Property> properties = {
        TILE_CLOUD_SCALARS(TILE_SCALAR_ENTRY) TILE_CLOUD_RECORDS(TILE_RECORD_ENTRY)
            TILE_CLOUD_SCALARS_AFTER_JSON(TILE_SCALAR_ENTRY)};
#undef TILE_SCALAR_ENTRY
#undef TILE_RECORD_ENTRY
    return properties;
}

void CloudConfig::Load() {
    const std::string text = engine::Preferences::GetString(kPrefKey, "");
    if (!text.empty()) {
        try {
            auto stored = engine::JsonFile::Parse(text, engine::JsonFile::kRemoteMaxBytes);
            if (!stored.is_object()) throw std::invalid_argument("stored value is not an object");
            const bool debug = Vantor::Toolkits::AppSettings::Instance().debugEnabled;
            for (const auto& property : Properties()) {
                auto it = stored.find(property.attribute.cfgName);
                if (it == stored.end()) continue;
                // The inner try confines a failure to one property; the outer one handles text
                // that can't be parsed or is no object.
                try {
                    const Value value = ConvertStored(property.get(), *it);
                    if (const std::string problem = property.problem(value); !problem.empty())
                        throw std::out_of_range(problem);
                    property.set(value);
                    if (debug) {
                        engine::Log::Info(fmt::format("[CloudConfig] {0} ({1}) = {2}",
                                                      property.name, property.attribute.cfgName,
                                                      it->dump()));
                    }
                } catch (const std::exception& e) {
                    engine::Log::Error(
                        fmt::format("[CloudConfig] GetError. Property({0}) Val:{1} \n",
                                    property.name, it->dump()) +
                        e.what());
                }
            }
            engine::Log::Info("[CloudConfig] Loaded.");
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[CloudConfig] Load error. \n") + e.what());
        }
    }
    // Runs even with nothing stored or after a failed parse, so the ad settings then get the
    // present values.
    UpdateValues();
}

void CloudConfig::UpdateConfig() {
    if (S().updated) return;
    // Set before the work, so a listener that calls UpdateConfig from one of the events below
    // returns at once.
    S().updated = true;
    engine::Log::Info("[CloudConfig] Update Remote Config...");
    if (const auto unknown = UnknownFetchedKeys(); !unknown.empty()) {
        engine::Log::Warning(
            fmt::format("[CloudConfig] unknown keys ignored: {0}", fmt::join(unknown, ", ")));
    }
    for (const auto& property : Properties()) {
        try {
            // Property by property: a key left out, or a wrong value, keeps what is set.
            const std::string_view key = property.attribute.cfgName;
            if (FirebaseRemoteConfig::IsFetched(key)) {
                std::string text;
                FirebaseRemoteConfig::TryGetStringConfig(key, text);
                std::string problem = CheckFetchedType(property, text);
                Value fetched;
                // A type problem skips the fetch. Take a range of 0 to 10 and a fetched 50: the
                // type is fine, Fetch gives 50, the range check fills problem, and the old value
                // stays and is logged.
                const bool got = problem.empty() && Fetch(property.get(), key, fetched);
                if (got) problem = property.problem(fetched);
                if (got && problem.empty()) {
                    property.set(fetched);
                } else if (!problem.empty()) {
                    engine::Log::Error(fmt::format("[CloudConfig] {0} = {1} is {2}, kept {3}", key,
                                                   QuotedText(text), problem,
                                                   ToText(property.get())));
                }
            }
            engine::Log::Info(fmt::format("[CloudConfig] {0} ({1}) = {2}", property.name,
                                          property.attribute.cfgName, ToText(property.get())));
        } catch (const std::exception& e) {
            engine::Log::Error("[CloudConfig] GetError. Property(" + std::string(property.name) +
                               ") \n" + e.what());
        }
    }
    UpdateValues();
    // Order matters: the ad settings are already current when listeners run, the tag goes out
    // ahead of the general event, and saving last includes what a listener changed through the
    // setters.
    if (!S().ABTestTag.empty()) onABTestTag().Invoke(S().ABTestTag);
    onUpdateEvent().Invoke();
    Save();
}

void CloudConfig::UpdateValues() {
    // The setters change the State alone; the ad settings see a new value once this copies it.
    auto& setting = Vantor::Toolkits::AppSettings::Instance().adSettingInfo;
    setting.protectionValue = S().isSafeLevel;
    setting.adsFrequency = S().isLevel;
    setting.adsCoolDownTime = S().isCdTime;
    setting.enableFocusInterstitial = S().isFocusEnabled;
    setting.focusInterstitialTime = S().isFocusTime;
}

nlohmann::ordered_json CloudConfig::GetValues() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& property : Properties()) {
        try {
            // Values keep their JSON type, so a bool is written as true and not as text, while a
            // record appears as a string holding JSON; FromStored accepts these same forms.
            std::visit([&](const auto& v) { values[std::string(property.attribute.cfgName)] = v; },
                       property.get());
        } catch (const std::exception& e) {
            engine::Log::Error("[CloudConfig] GetError. Property(" + std::string(property.name) +
                               ") \n" + e.what());
        }
    }
    return values;
}

void CloudConfig::Save() {
    engine::Preferences::SetString(
        kPrefKey, GetValues().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    engine::Preferences::Save();
}

void CloudConfig::ClearRecord() {
    // Drops the stored copy only; the values in memory remain, and a later Save writes them back.
    engine::Preferences::DeleteKey(kPrefKey);
    engine::Preferences::Save();
}

void CloudConfig::ResetStatics() {
    // This also clears updated, so UpdateConfig can run again; the stored preferences are left
    // alone.
    S() = State{};
    onUpdateEvent().Clear();
    onABTestTag().Clear();
}

}  // namespace Tile

TILEVO_REGISTER_RESET(Tile::CloudConfig);
