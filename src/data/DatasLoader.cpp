/*
 * Loads the CSV tables together, ahead of their first lookup.
 */
#include "src/data/DatasLoader.h"

#include "engine/core/StaticResets.h"
#include "src/data/TbColorBoxList.h"
#include "src/data/TbJourneyList.h"
#include "src/data/TbNotificationList.h"
#include "src/data/TbShapeFillList.h"
#include "src/data/TbShapeList.h"

namespace CsvData {

void DatasLoader::LoadAllData() {
    // LoadData rebuilds its table on every call, so this flag is what stops a repeated call from
    // reading everything again.
    if (loaded) return;
    loaded = true;
    TbColorBoxList::LoadData();
    TbJourneyList::LoadData();
    TbNotificationList::LoadData();
    TbShapeList::LoadData();
    TbShapeFillList::LoadData();
}

}  // namespace CsvData

TILEVO_REGISTER_RESET(CsvData::DatasLoader);
