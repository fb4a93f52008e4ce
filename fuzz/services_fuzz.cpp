// services.json, the local override of the service addresses, as a start reads it.
#include "fuzz/FuzzSupport.h"
#include "src/settings/ServiceAddresses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const Vantor::Toolkits::ServiceAddresses base{"https://stage.example", "remote.json", "img"};
    const auto addresses =
        Vantor::Toolkits::ServiceAddresses::WithOverrides(base, fuzz::Text(data, size));
    // A stage host that is kept is a web address without a trailing slash.
    if (!addresses.stageHost.empty() && addresses.stageHost.back() == '/')
        fuzz::Fail("stage host kept its trailing slash: " + addresses.stageHost);
    return 0;
}
