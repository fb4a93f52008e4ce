/*
 * Converts the remote settings records to and from flat JSON objects, one to_json and from_json
 * pair per record. ConfigClass reaches both through overload lookup: ToJson builds the object,
 * while its reading side fills a default-constructed record and hands it over only if no field
 * threw. A key must be spelled alike in both halves of a pair, since a key that is not found when
 * reading is skipped without an error.
 */
#include "src/data/CloudRecords.h"

#include <nlohmann/json.hpp>

#include "src/data/ConfigClass.h"

namespace Tile {

namespace {
// As the upper bound of an int field this can never fail, so there only the lower bound rejects
// anything.
constexpr double kMaxInt = 2147483647.0;
// Fill values count in the doubled units of fillCount: 64 cells give 128.
constexpr double kMaxFill = 128;
}  // namespace

void to_json(nlohmann::json& j, const RandomRuleCfg& v) {
    j = {{"noviceLevel", v.noviceLevel},     {"noviceRateVal", v.noviceRateVal},
         {"limit1FillVal", v.limit1FillVal}, {"limit2FillVal", v.limit2FillVal},
         {"weightFillVal", v.weightFillVal}, {"roleType", v.roleType},
         {"bestEasyScore", v.bestEasyScore}, {"bestEasyM", v.bestEasyM},
         {"bestEasyN", v.bestEasyN},         {"afterReviveIgnoreDead", v.afterReviveIgnoreDead}};
}
// Fields are stored one by one, so a noviceRateVal of 1.5 throws when noviceLevel has already been
// written; read into a scratch record, as ConfigClass does. The range check also runs on the value
// a field already holds when its key is absent, so the record's defaults must lie within these
// bounds.
void from_json(const nlohmann::json& j, RandomRuleCfg& v) {
    ReadConfigField(j, "noviceLevel", v.noviceLevel, 0, kMaxInt);
    ReadConfigField(j, "noviceRateVal", v.noviceRateVal, 0, 1);
    ReadConfigField(j, "limit1FillVal", v.limit1FillVal, 0, kMaxFill);
    ReadConfigField(j, "limit2FillVal", v.limit2FillVal, 0, kMaxFill);
    ReadConfigField(j, "weightFillVal", v.weightFillVal, 0, kMaxFill);
    ReadConfigField(j, "roleType", v.roleType, 0, 3);
    ReadConfigField(j, "bestEasyScore", v.bestEasyScore, 0, kMaxInt);
    ReadConfigField(j, "bestEasyM", v.bestEasyM, 0, kMaxInt);
    ReadConfigField(j, "bestEasyN", v.bestEasyN, 0, kMaxInt);
    ReadConfigField(j, "afterReviveIgnoreDead", v.afterReviveIgnoreDead, 0, kMaxInt);
}

void to_json(nlohmann::json& j, const BestLimitCfg& v) {
    j = {{"ruleType", v.ruleType}, {"limitScore", v.limitScore}};
}
void from_json(const nlohmann::json& j, BestLimitCfg& v) {
    ReadConfigField(j, "ruleType", v.ruleType, 0, kMaxInt);
    ReadConfigField(j, "limitScore", v.limitScore, 0, kMaxInt);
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
    ReadConfigField(j, "limitScore", v.limitScore, 0, kMaxInt);
    ReadConfigField(j, "valueM", v.valueM, 0, kMaxInt);
    ReadConfigField(j, "valueN", v.valueN, 0, kMaxInt);
    ReadConfigField(j, "valueX", v.valueX, 0, kMaxInt);
}

void to_json(nlohmann::json& j, const ComboCollectCfg& v) {
    j = {{"targetPoint", v.targetPoint},
         {"incPoint", v.incPoint},
         {"autoShow", v.autoShow},
         {"continuity", v.continuity}};
}
void from_json(const nlohmann::json& j, ComboCollectCfg& v) {
    // Starts at 1, so a target of 0 fails the whole record.
    ReadConfigField(j, "targetPoint", v.targetPoint, 1, kMaxInt);
    ReadConfigField(j, "incPoint", v.incPoint, 0, kMaxInt);
    ReadConfigField(j, "autoShow", v.autoShow);
    ReadConfigField(j, "continuity", v.continuity);
}

void to_json(nlohmann::json& j, const JourneyCfg& v) {
    j = {{"easyRate", v.easyRate}};
}
void from_json(const nlohmann::json& j, JourneyCfg& v) {
    // Has no bounds, so only a value of the wrong type is refused.
    ReadConfigField(j, "easyRate", v.easyRate);
}

}  // namespace Tile
