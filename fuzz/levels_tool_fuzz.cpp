// tilevo-levels input: plain or enciphered groups and puzzles. Problems are listed or thrown
// as exceptions; what validates must encipher and decipher back to the same content.
#include <stdexcept>

#include "app/tilevo-levels/LevelTool.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto text = fuzz::Text(data, size);
    try {
        const nlohmann::json content = LevelTool::ParseEither(text);
        LevelTool::Kind kind{};
        if (!LevelTool::Validate(content, kind).empty()) return 0;
        const std::string resource = LevelTool::Encipher(content.dump());
        if (LevelTool::ParseEither(resource) != content)
            fuzz::Fail("a valid file did not survive encipher and decipher");
    } catch (const std::exception&) {
    }
    return 0;
}
