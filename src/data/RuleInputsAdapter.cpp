/*
 * Feeds the shape generators' rule interfaces from the remote settings and the shape table. The
 * settings are fetched again on each call and nothing is cached here, so a generator sees the
 * values current at that moment.
 */
#include "src/data/RuleInputsAdapter.h"

#include "src/data/CloudConfig.h"
#include "src/data/TbShapeList.h"

namespace Tile {

float CloudRuleSettings::diffRateClassic() const {
    return CloudConfig::diffRateClassic();
}
float CloudRuleSettings::diffRateJourney() const {
    return CloudConfig::diffRateJourney();
}
int CloudRuleSettings::weightFillVal() const {
    return CloudConfig::randomRuleCfg().weightFillVal;
}
int CloudRuleSettings::limit1FillVal() const {
    return CloudConfig::randomRuleCfg().limit1FillVal;
}
int CloudRuleSettings::limit2FillVal() const {
    return CloudConfig::randomRuleCfg().limit2FillVal;
}
// An unset value is passed on as empty, so the caller decides what applies.
std::optional<int> CloudRuleSettings::roleType() const {
    return CloudConfig::randomRuleCfg().roleType;
}
int CloudRuleSettings::afterReviveIgnoreDead() const {
    return CloudConfig::randomRuleCfg().afterReviveIgnoreDead;
}
int CloudRuleSettings::bestLimitRuleType() const {
    return CloudConfig::bestLimitCfg().ruleType;
}

// An id without a table row gives kNoGrade, not an error.
int TableShapeGrades::Grade(int shapeId) const {
    const auto* row = CsvData::TbShapeList::GetData(shapeId);
    return row ? row->Diff : kNoGrade;
}

// Builds a new vector per call, in table order.
std::vector<Logic::ShapeGrade> TableShapeGrades::Rows() const {
    std::vector<Logic::ShapeGrade> rows;
    for (const auto& row : CsvData::TbShapeList::List()) rows.push_back({row.ID, row.Diff});
    return rows;
}
}  // namespace Tile
