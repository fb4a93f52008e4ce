// The headless script parser: every input is a script or one ScriptError, nothing else.
#include "fuzz/FuzzSupport.h"
#include "src/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        (void)Tile::Script::ParseScript(std::string(fuzz::Text(data, size)));
    } catch (const Tile::Script::ScriptError&) {
    }
    return 0;
}
