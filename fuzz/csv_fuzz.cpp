// The CSV reader on every table record type the game ships.
#include "fuzz/FuzzSupport.h"
#include "src/data/CSV.h"
#include "src/data/TbColorBoxList.h"
#include "src/data/TbJourneyList.h"
#include "src/data/TbNotificationList.h"
#include "src/data/TbShapeFillList.h"
#include "src/data/TbShapeList.h"

// The parsed records are dropped. With no try block here, an exception that leaves Parse ends the
// run and marks the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // A view into the fuzzer's buffer, not a copy, so nothing may keep it after this call.
    const auto text = fuzz::Text(data, size);
    (void)CsvData::CSV::Parse<CsvData::TbShape>(text, 0);
    (void)CsvData::CSV::Parse<CsvData::TbShapeFill>(text, 0);
    (void)CsvData::CSV::Parse<CsvData::TbJourney>(text, 0);
    (void)CsvData::CSV::Parse<CsvData::TbColorBox>(text, 0);
    (void)CsvData::CSV::Parse<CsvData::TbNotification>(text, 1);
    return 0;
}
