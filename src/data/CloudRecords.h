/*
 * Plain records for the JSON-valued remote settings, plus one local record, with their JSON
 * conversions. The member initialisers are the built-in settings: ConfigClass::FromJson starts
 * from a default record, so any field the remote text omits falls back to the value written here,
 * not to the one held before.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Tile {

struct RandomRuleCfg {
    int noviceLevel = 2;
    float noviceRateVal = 0.3f;
    int limit1FillVal = 32;
    int limit2FillVal = 40;
    int weightFillVal = 32;
    int roleType = 3;
    int bestEasyScore = 4000;
    int bestEasyM = 5;
    int bestEasyN = 2;
    int afterReviveIgnoreDead = 5;
};

struct BestLimitCfg {
    int ruleType = 1;
    int limitScore = 3000;
};

struct HardModeCfg {
    bool enabled = true;
    int limitScore = 3000;
    int valueM = 1;
    int valueN = 3;
    int valueX = 1;
};

struct ComboCollectCfg {
    int targetPoint = 6;
    int incPoint = 6;
    bool autoShow = false;
    bool continuity = true;
};

struct JourneyCfg {
    bool easyRate = false;
};

// Not remote; kept with the remote settings for the new-user ad channel.
struct AdNewUserOPTS {
    bool open = true;
    int count = 2;
};

// These stay in the records' namespace so that nlohmann::json can find them; the forward header is
// enough because only references to json appear here.
void to_json(nlohmann::json& j, const RandomRuleCfg& v);
void from_json(const nlohmann::json& j, RandomRuleCfg& v);
void to_json(nlohmann::json& j, const BestLimitCfg& v);
void from_json(const nlohmann::json& j, BestLimitCfg& v);
void to_json(nlohmann::json& j, const HardModeCfg& v);
void from_json(const nlohmann::json& j, HardModeCfg& v);
void to_json(nlohmann::json& j, const ComboCollectCfg& v);
void from_json(const nlohmann::json& j, ComboCollectCfg& v);
void to_json(nlohmann::json& j, const JourneyCfg& v);
void from_json(const nlohmann::json& j, JourneyCfg& v);

}  // namespace Tile
