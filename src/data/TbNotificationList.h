/*
 * Defines the notification row, its column-to-member mapping and the table class that inherits
 * loading and lookup by ID from CsvTable.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/data/CsvTable.h"

namespace CsvData {

// A reminder text for the daily local notifications.
struct TbNotification {
    static constexpr std::string_view TypeName = "CsvData.TbNotification";
    // LoadData overwrites this with the record's position among the kept rows, counted from 0; a
    // row dropped for a duplicate ID does not advance it.
    int INDEX = 0;
    int ID = 0;
    std::string Title;
    std::string Content;

    static const std::vector<CsvField<TbNotification>>& CsvFields() {
        static const std::vector<CsvField<TbNotification>> fields = {
            {"INDEX", &TbNotification::INDEX},
            {"ID", &TbNotification::ID},
            {"Title", &TbNotification::Title},
            {"Content", &TbNotification::Content},
        };
        return fields;
    }
};

class TbNotificationList : public CsvTable<TbNotificationList, TbNotification> {
public:
    static constexpr std::string_view Path = "Data/TbNotification";
};

}  // namespace CsvData
