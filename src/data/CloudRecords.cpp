/*
 * Converts the remote settings records to and from JSON objects keyed by field name.
 * nlohmann::json finds each to_json by argument-dependent lookup when ConfigClass::ToJson builds a
 * json from a record, and ConfigClass::FromJson calls from_json directly. Writing emits every
 * field, while reading leaves a field untouched when its key is absent and throws when the value
 * does not fit. The key strings must therefore agree within each pair, or a written value would be
 * silently skipped when read back.
 */
#include "src/data/CloudRecords.h"

#include <nlohmann/json.hpp>

#include "src/data/ConfigClass.h"

namespace Tile {

void to_json(nlohmann::json& j, const RandomRuleCfg& v) {
    j = {{"noviceLevel", v.noviceLevel},     {"noviceRateVal", v.noviceRateVal},
         {"limit1FillVal", v.limit1FillVal}, {"limit2FillVal", v.limit2FillVal},
         {"weightFillVal", v.weightFillVal}, {"roleType", v.roleType},
         {"bestEasyScore", v.bestEasyScore}, {"bestEasyM", v.bestEasyM},
         {"bestEasyN", v.bestEasyN},         {"afterReviveIgnoreDead", v.afterReviveIgnoreDead}};
}
// Fields are assigned one by one, so a throw midway leaves v partly updated; ConfigClass::FromJson
// reads into a fresh record and copies it only on success. Given {"bestEasyM": 7}, that record has
// bestEasyM 7 and bestEasyN still 2.
void from_json(const nlohmann::json& j, RandomRuleCfg& v) {
    ReadConfigField(j, "noviceLevel", v.noviceLevel);
    ReadConfigField(j, "noviceRateVal", v.noviceRateVal);
    ReadConfigField(j, "limit1FillVal", v.limit1FillVal);
    ReadConfigField(j, "limit2FillVal", v.limit2FillVal);
    ReadConfigField(j, "weightFillVal", v.weightFillVal);
    ReadConfigField(j, "roleType", v.roleType);
    ReadConfigField(j, "bestEasyScore", v.bestEasyScore);
    ReadConfigField(j, "bestEasyM", v.bestEasyM);
    ReadConfigField(j, "bestEasyN", v.bestEasyN);
    ReadConfigField(j, "afterReviveIgnoreDead", v.afterReviveIgnoreDead);
}

void to_json(nlohmann::json& j, const BestLimitCfg& v) {
    j = {{"ruleType", v.ruleType}, {"limitScore", v.limitScore}};
}
void from_json(const nlohmann::json& j, BestLimitCfg& v) {
    ReadConfigField(j, "ruleType", v.ruleType);
    ReadConfigField(j, "limitScore", v.limitScore);
}

void to_json(nlohmann::json& j, const HardModeCfg& v) {
    j = {{"enabled", v.enabled},
         {"limitScore", v.limitScore},
         {"valueM", v.valueM},
         {"valueN", v.valueN},
         {"valueX", v.valueX}};
}
void from_json(const nlohmann::json& j, HardModeCfg& v) {
    ReadConfigField(j, "enabled", v.enabled);
    ReadConfigField(j, "limitScore", v.limitScore);
    ReadConfigField(j, "valueM", v.valueM);
    ReadConfigField(j, "valueN", v.valueN);
    ReadConfigField(j, "valueX", v.valueX);
}

void to_json(nlohmann::json& j, const ComboCollectCfg& v) {
    j = {{"targetPoint", v.targetPoint},
         {"incPoint", v.incPoint},
         {"autoShow", v.autoShow},
         {"continuity", v.continuity}};
}
void from_json(const nlohmann::json& j, ComboCollectCfg& v) {
    ReadConfigField(j, "targetPoint", v.targetPoint);
    ReadConfigField(j, "incPoint", v.incPoint);
    ReadConfigField(j, "autoShow", v.autoShow);
    ReadConfigField(j, "continuity", v.continuity);
}

void to_json(nlohmann::json& j, const JourneyCfg& v) {
    // The doubled braces make this the object {"easyRate": false}, because nlohmann::json turns a
    // list of string-first pairs into an object.
    j = {{"easyRate", v.easyRate}};
}
void from_json(const nlohmann::json& j, JourneyCfg& v) {
    ReadConfigField(j, "easyRate", v.easyRate);
}

}  // namespace Tile
