/*
 * Pairs the name of each shape-fill column with the integer member that holds it, so that code
 * handling CsvField lists can reach the fields of a row by column name.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/data/CsvTable.h"

namespace CsvData {

// A shape placed at an offset within a group.
struct TbShapeFill {
    static constexpr std::string_view TypeName = "CsvData.TbShapeFill";
    int INDEX = 0;
    int ID = 0;
    int Group = 0;
    int ShapeId = 0;
    int OffsetX = 0;
    int OffsetY = 0;

    // The list is built on the first call and shared by later ones, so the returned reference
    // stays valid until static destruction.
    static const std::vector<CsvField<TbShapeFill>>& CsvFields() {
        static const std::vector<CsvField<TbShapeFill>> fields = {
            {"INDEX", &TbShapeFill::INDEX},     {"ID", &TbShapeFill::ID},
            {"Group", &TbShapeFill::Group},     {"ShapeId", &TbShapeFill::ShapeId},
            {"OffsetX", &TbShapeFill::OffsetX}, {"OffsetY", &TbShapeFill::OffsetY},
        };
        return fields;
    }
};

class TbShapeFillList : public CsvTable<TbShapeFillList, TbShapeFill> {
public:
    static constexpr std::string_view Path = "Data/TbShapeFill";
};

}  // namespace CsvData
