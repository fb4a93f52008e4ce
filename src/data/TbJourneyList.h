#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/data/CsvTable.h"

namespace CsvData {

// One journey: its level group under "Journey/" and its picture under "Puzzle/". A row
// without a puzzle ends the sequence.
struct TbJourney {
    static constexpr std::string_view TypeName = "CsvData.TbJourney";
    int INDEX = 0;
    int ID = 0;
    std::string LevelCfg;
    std::string Puzzle;
    int Order = 0;

    static const std::vector<CsvField<TbJourney>>& CsvFields() {
        static const std::vector<CsvField<TbJourney>> fields = {
            {"INDEX", &TbJourney::INDEX},       {"ID", &TbJourney::ID},
            {"LevelCfg", &TbJourney::LevelCfg}, {"Puzzle", &TbJourney::Puzzle},
            {"Order", &TbJourney::Order},
        };
        return fields;
    }
};

class TbJourneyList : public CsvTable<TbJourneyList, TbJourney> {
public:
    static constexpr std::string_view Path = "Data/TbJourney";
};

}  // namespace CsvData
