#include "src/data/PlayingData.h"

#include <nlohmann/json.hpp>

#include "src/data/RecordJson.h"

namespace Tile {

void PlayingData::Clear() {
    *this = PlayingData{};
}

void to_json(nlohmann::json& j, const PlayingData& p) {
    j = nlohmann::json{
        {"NowScore", p.NowScore},   {"boardData", nullptr},   {"shapes", nullptr},
        {"ReviveNum", p.ReviveNum}, {"ComboNum", p.ComboNum}, {"ComboDropNum", p.ComboDropNum},
        {"MaxCombo", p.MaxCombo},   {"EasyType", p.EasyType}, {"NoClearRound", p.NoClearRound}};
    if (p.boardData) j["boardData"] = *p.boardData;
    if (p.shapes) j["shapes"] = *p.shapes;
}

// Missing keys keep their zero values, as the serializer of the stored files does; a value of
// the wrong type keeps its zero value too, logged.
void from_json(const nlohmann::json& j, PlayingData& p) {
    p = PlayingData{};
    ReadPresentCount(j, "NowScore", p.NowScore);
    ReadPresentCount(j, "ReviveNum", p.ReviveNum);
    ReadPresentCount(j, "ComboNum", p.ComboNum);
    ReadPresentCount(j, "ComboDropNum", p.ComboDropNum);
    ReadPresentCount(j, "MaxCombo", p.MaxCombo);
    ReadPresent(j, "EasyType", p.EasyType);
    ReadPresentCount(j, "NoClearRound", p.NoClearRound);
    if (auto it = j.find("boardData"); it != j.end() && !it->is_null()) {
        try {
            p.boardData = std::make_shared<Logic::BoardData>(it->get<Logic::BoardData>());
        } catch (const nlohmann::json::exception& e) {
            detail::LogBadField("boardData", *it, e.what());
        }
    }
    ReadPresent(j, "shapes", p.shapes);
}

}  // namespace Tile
