#pragma once

namespace CsvData {

// Loads every table once, so later lookups never touch the resources.
class DatasLoader {
public:
    static inline bool loaded = false;
    static void LoadAllData();
    static void ResetStatics() { loaded = false; }
};

}  // namespace CsvData
