// The headless script runner under node: `node tilevo-script.js --headless --script FILE
// [--seed N] [--data-dir DIR]`, on the machine's own files, printing what the native runner
// prints (docs/script-format.md).
#include <iostream>
#include <string>
#include <vector>

#include "engine/host/HostOptions.h"
#include "src/script/HeadlessCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::ParseHostOptions(args, error);
    if (!options || !Tile::Script::WantsHeadless(options->rest)) {
        std::cerr << "tilevo-script: " << (options ? "--headless is needed" : error) << "\n"
                  << "usage: tilevo-script --headless --script FILE [--data-dir DIR] [--seed N]\n";
        return 2;
    }
    return Tile::Script::RunHeadlessCommand(options->rest, options->dataDir, std::cout, std::cerr);
}
