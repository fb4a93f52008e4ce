#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tile::Script {

// Whether the arguments ask for the headless run (`--headless`).
bool WantsHeadless(const std::vector<std::string>& args);

// `--headless --script FILE [--seed N]`, with the data folder the host options already read
// ("" for none). Runs the script without a window or an audio device; answers the exit
// status: 0 when the script ran, 2 with a message on err when the command or the script is
// wrong.
int RunHeadlessCommand(const std::vector<std::string>& args, const std::string& dataDir,
                       std::ostream& out, std::ostream& err);

}  // namespace Tile::Script
