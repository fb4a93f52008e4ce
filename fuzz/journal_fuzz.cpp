// analytics.jsonl, the event journal the script runner reads back line by line.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    for (const auto& line : analyticsjournal::AnalyticsJournal::ParseLines(fuzz::Text(data, size)))
        if (!line.is_object()) fuzz::Fail("a journal line read as " + line.dump());
    return 0;
}
