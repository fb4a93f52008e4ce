#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "src/script/Script.h"

namespace Tile::Script {

struct RunOptions {
    std::optional<std::filesystem::path> dataDir;  // none: a temporary folder
    std::optional<uint32_t> seed;                  // wins over the script's own seed
    bool fromPush = false;                         // opened by tapping a notification
};

// The seed a run uses: the option, else the script's, else 1, so every run repeats.
uint32_t SeedFor(const Script& script, const RunOptions& options);

// Runs a checked script on a headless game, step by step, writing each dump as one JSON line
// to out. Throws ScriptError, naming the step, when a step cannot be carried out.
void RunScript(const Script& script, const RunOptions& options, std::ostream& out);

// Applies a step that sets the game's state and takes no time (player, undo, board, tray,
// journey) to the game running now, as a script run does; false for any other kind of step.
// Throws ScriptError as a run would (no board to show, say). The page's tests set up through it.
bool ApplyStateStep(const Step& step);

// The whole command: read, check and run the file. 0 when the script ran; 2, with one line
// on err, when it cannot run.
int RunScriptFile(const std::filesystem::path& file, const RunOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace Tile::Script
