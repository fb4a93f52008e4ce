#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the window build is asked to do from its command line.
struct HostOptions {
    int width = 450;  // window size in pixels; the game keeps its 1:2 shape inside it
    int height = 900;
    std::string screenshot;  // write a PNG of the frame at `after` seconds, then quit
    double after = 1.0;
    std::string fpsLog;    // one line per frame with its cost
    double quitAfter = 0;  // seconds; 0 runs until the window closes
    std::string dataDir;
    bool vsync = true;
    bool debugLog = false;  // let the debug lines through: the game's signals for scripted play
    std::vector<std::string> rest;  // arguments the host does not know, for the app
};

// Parses --window WxH, --screenshot FILE, --after SECONDS, --fps-log FILE, --quit-after
// SECONDS, --data-dir DIR, --no-vsync and --debug-log. A malformed value is an error naming it
// (nullopt with the message in error).
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace engine
