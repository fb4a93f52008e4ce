// notifications.json, the stored list of posted notifications, as the first call reads it.
#include <exception>

#include "fuzz/FuzzSupport.h"
#include "sdk/notifications/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        for (const auto& entry :
             vantor::notifications::Notifications::ParseFile(fuzz::Text(data, size)))
            (void)vantor::notifications::FormatLocalTime(entry.due);
    } catch (const std::exception&) {
    }
    return 0;
}
