// Remote settings: the stored document in the preferences (read at every start) and each
// record setting as the service delivers its text.
#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/CloudConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto text = fuzz::Text(data, size);
    engine::Preferences::SetString("CloudConfig", text);
    Tile::CloudConfig::Load();
#define TILE_FUZZ_RECORD(name, key, field, type) Tile::CloudConfig::Set##name(text);
    TILE_CLOUD_RECORDS(TILE_FUZZ_RECORD)
#undef TILE_FUZZ_RECORD
    (void)Tile::CloudConfig::GetValues().dump();
    Tile::CloudConfig::ResetStatics();
    engine::Preferences::ResetStatics();
    return 0;
}
