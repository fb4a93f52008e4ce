// A message file of the cloud-messaging inbox, read as the poll reads one.
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/appservices/CloudMessaging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        const auto json =
            engine::JsonFile::Parse(fuzz::Text(data, size), engine::JsonFile::kRemoteMaxBytes);
        (void)AppServices::CloudMessaging::Parse(json);
    } catch (const std::exception&) {
    }
    return 0;
}
