// tilevo-levels input: plain or enciphered groups and puzzles, in the authoring or the resource
// form. Problems are listed or thrown as exceptions; what compiles and validates must encipher
// and decipher back to its compiled form.
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/LevelTool.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto text = fuzz::Text(data, size);
    try {
        const nlohmann::json content = LevelTool::ParseEither(text);
        std::vector<std::string> problems;
        const nlohmann::json compiled = LevelTool::Compile(content, problems);
        LevelTool::Kind kind{};
        if (!problems.empty() || !LevelTool::Validate(compiled, kind).empty()) return 0;
        const std::string resource = LevelTool::Encipher(content.dump());
        if (LevelTool::ParseEither(resource) != compiled)
            fuzz::Fail("a valid file did not survive encipher and decipher");
    } catch (const std::exception&) {
    }
    return 0;
}
