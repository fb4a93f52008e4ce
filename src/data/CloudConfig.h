#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "src/data/CloudRecords.h"

namespace Tile {

// Marks a remotely tunable property with the key the service delivers it under.
struct CloudPropertyAttribute {
    std::string_view cfgName;
};

// The values a remote setting may take; a number outside them is a wrong value.
struct CloudRange {
    double min = 0;
    double max = 0;
    bool any = true;  // switches and texts: every value of the type
};
constexpr CloudRange Between(double min, double max) {
    return {min, max, false};
}
constexpr CloudRange AtLeast(double min) {
    return {min, 2147483647.0, false};
}
constexpr CloudRange AnyValue() {
    return {};
}

// The scalar remote settings in declaration order: property, remote key, type, default, range.
#define TILE_CLOUD_SCALARS(X)                                            \
    X(isLevelStart, "is_level_start", bool, false, AnyValue())           \
    X(isLevelRestart, "is_level_restart", bool, true, AnyValue())        \
    X(isGetProp, "is_get_prop", bool, false, AnyValue())                 \
    X(reviveTime, "revive_time", int, 5, Between(1, 300))                \
    X(reviveLimit, "revive_limit", int, 2, AtLeast(-1))                  \
    X(rateLevel, "rate_level", int, 3, AtLeast(0))                       \
    X(rateLoop, "rate_loop", bool, true, AnyValue())                     \
    X(diffRateClassic, "diff_rate_classic", float, 1.0f, Between(0, 10)) \
    X(diffRateJourney, "diff_rate_journey", float, 1.0f, Between(0, 10)) \
    X(classicDefault, "classic_default", bool, true, AnyValue())

#define TILE_CLOUD_SCALARS_AFTER_JSON(X)                                 \
    X(ABTestTag, "ab_test_tag", std::string, std::string(), AnyValue())  \
    X(bannerEnabled, "banner_enabled", bool, true, AnyValue())           \
    X(bannerReloadTime, "banner_reload_time", int, 30, Between(1, 3600)) \
    X(isSafeLevel, "is_safe_level", int, 3, AtLeast(0))                  \
    X(isSafeTime, "is_safe_time", int, 600, AtLeast(0))                  \
    X(isLevel, "is_level", int, 1, AtLeast(0))                           \
    X(isCdTime, "is_time", float, 30.0f, Between(0, 86400))              \
    X(isFocusEnabled, "is_focus_enabled", bool, true, AnyValue())        \
    X(isFocusTime, "is_focus_time", float, 5.0f, Between(0, 86400))      \
    X(isReplaceReward, "is_replace_reward", bool, true, AnyValue())      \
    X(isRevenueFirst, "is_revenue_first", bool, false, AnyValue())       \
    X(newUserV1, "spis_ltv_once", bool, false, AnyValue())               \
    X(newUserV2, "is_ltv_once", bool, false, AnyValue())                 \
    X(nativeNotification, "native_notification", bool, true, AnyValue())

// The JSON-valued settings: property, remote key, record field, record type.
#define TILE_CLOUD_RECORDS(X)                                                     \
    X(randomRuleCfgJson, "random_rule_cfg", randomRuleCfg, RandomRuleCfg)         \
    X(bestLimitCfgJson, "best_limit_cfg", bestLimitCfg, BestLimitCfg)             \
    X(hardModeCfgJson, "hard_mode_cfg", hardModeCfg, HardModeCfg)                 \
    X(comboCollectCfgJson, "combo_collect_cfg", comboCollectCfg, ComboCollectCfg) \
    X(journeyCfgJson, "journey_cfg", journeyCfg, JourneyCfg)

// The game's remotely tunable settings, with built-in defaults, a stored copy in the
// preference "CloudConfig", and a one-time refresh from the remote configuration service.
class CloudConfig {
public:
    using Value = std::variant<int, int64_t, float, double, bool, std::string>;

    // One marked property, reached by name for loading, refreshing and saving.
    struct Property {
        std::string_view name;
        CloudPropertyAttribute attribute;
        Value (*get)();
        void (*set)(const Value&);
        // What is wrong with a value of the property's type (out of its range, a record text
        // that does not read as the record), or "" when it may be set.
        std::string (*problem)(const Value&);
    };

#define TILE_DECLARE_SCALAR(name, key, type, dflt, range) \
    static const type& name();                            \
    static void Set##name(type v);
    TILE_CLOUD_SCALARS(TILE_DECLARE_SCALAR)
    TILE_CLOUD_SCALARS_AFTER_JSON(TILE_DECLARE_SCALAR)
#undef TILE_DECLARE_SCALAR

#define TILE_DECLARE_RECORD(name, key, field, type) \
    static std::string name();                      \
    static void Set##name(std::string_view json);   \
    static type& field();
    TILE_CLOUD_RECORDS(TILE_DECLARE_RECORD)
#undef TILE_DECLARE_RECORD

    static AdNewUserOPTS& adNewUserOPTS();
    static bool updated();
    // Called after a refresh; the new-user ad channel subscribes.
    static engine::Event<>& onUpdateEvent();
    // Called during a refresh with a non-empty A/B tag; analytics sets its user property
    // "abtest_tag" from it (analytics sits above this library).
    static engine::Event<const std::string&>& onABTestTag();

    static const std::vector<Property>& Properties();

    static void Load();
    static void UpdateConfig();
    static void UpdateValues();
    // Remote key to current value, in declaration order.
    static nlohmann::ordered_json GetValues();
    static void Save();
    static void ClearRecord();

    static void ResetStatics();
};

}  // namespace Tile
