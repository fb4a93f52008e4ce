#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/data/CsvTable.h"

namespace CsvData {

// A colour code of the picture puzzles and the colour-box picture that draws it.
struct TbColorBox {
    static constexpr std::string_view TypeName = "CsvData.TbColorBox";
    int INDEX = 0;
    int ID = 0;
    std::string Sprite;

    static const std::vector<CsvField<TbColorBox>>& CsvFields() {
        static const std::vector<CsvField<TbColorBox>> fields = {
            {"INDEX", &TbColorBox::INDEX},
            {"ID", &TbColorBox::ID},
            {"Sprite", &TbColorBox::Sprite},
        };
        return fields;
    }
};

class TbColorBoxList : public CsvTable<TbColorBoxList, TbColorBox> {
public:
    static constexpr std::string_view Path = "Data/TbColorBox";
};

}  // namespace CsvData
