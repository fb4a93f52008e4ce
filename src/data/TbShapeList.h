#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/data/CsvTable.h"

namespace CsvData {

// A catalogue shape's difficulty grade (1 to 3) and whether it is one of the large fill shapes.
struct TbShape {
    static constexpr std::string_view TypeName = "CsvData.TbShape";
    int INDEX = 0;
    int ID = 0;
    int Diff = 0;
    bool isFill = false;

    static const std::vector<CsvField<TbShape>>& CsvFields() {
        static const std::vector<CsvField<TbShape>> fields = {
            {"INDEX", &TbShape::INDEX},
            {"ID", &TbShape::ID},
            {"Diff", &TbShape::Diff},
            {"isFill", &TbShape::isFill},
        };
        return fields;
    }
};

class TbShapeList : public CsvTable<TbShapeList, TbShape> {
public:
    static constexpr std::string_view Path = "Data/TbShape";
};

}  // namespace CsvData
