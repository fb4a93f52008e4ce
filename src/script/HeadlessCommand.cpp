/*
 * Turns the command line of a windowless run into RunOptions and hands the script to
 * RunScriptFile, whose result becomes the exit status. Arguments are read left to right and the
 * first bad one ends the parse with a message and status 2, so no script starts on a
 * half-understood command.
 */
#include "src/script/HeadlessCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "src/script/ScriptRunner.h"

namespace Tile::Script {

namespace {

constexpr const char* kUsage =
    "usage: tilevo --headless --script FILE [--data-dir DIR] [--seed N] [--from-push]";

// The whole text must be one number: from_chars takes no sign or leading space, "12x" stops before
// the end, and 4294967296 is out of range.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t seed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return seed;
}

}  // namespace

bool WantsHeadless(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--headless") != args.end();
}

int RunHeadlessCommand(const std::vector<std::string>& args, const std::string& dataDir,
                       std::ostream& out, std::ostream& err) {
    std::string script;
    RunOptions options;
    if (!dataDir.empty()) options.dataDir = dataDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option in last place has no value, so a trailing "--script" ends up in the
        // unexpected-argument branch.
        const bool hasValue = i + 1 < args.size();
        if (a == "--headless") continue;
        if (a == "--from-push") {
            options.fromPush = true;
            continue;
        }
        if (a == "--script" && hasValue) {
            script = args[++i];
        } else if (a == "--seed" && hasValue) {
            options.seed = ParseSeed(args[++i]);
            if (!options.seed) {
                err << "tilevo: --seed wants an integer from 0 to 4294967295, got \"" << args[i]
                    << "\"\n";
                return 2;
            }
        } else {
            err << "tilevo: unexpected argument \"" << a << "\"\n" << kUsage << '\n';
            return 2;
        }
    }
    if (script.empty()) {
        err << "tilevo: --headless needs --script FILE\n" << kUsage << '\n';
        return 2;
    }
    return RunScriptFile(script, options, out, err);
}

}  // namespace Tile::Script
