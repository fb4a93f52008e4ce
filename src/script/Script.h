#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/logic/BoardText.h"
#include "src/script/AdsStep.h"

namespace Tile::Script {

// A script that cannot run: bad JSON, an unknown step, a value out of range, or a step that
// meets a game that cannot carry it out (an empty slot, no board yet). The text names the step.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fields of the player record by their names, merged into it before the game starts.
struct PlayerStep {
    nlohmann::json fields;
};
// Remote values by remote key, as text the way the service delivers them.
struct RemoteStep {
    std::map<std::string, std::string> values;
};
struct StartStep {
    std::string mode;  // "classic", "app" or "journey"
};
// The desktop stand-ins of the device: its locale and its reachability. Unset members stay.
struct DeviceStep {
    std::optional<std::string> country;
    std::optional<std::string> language;
    std::optional<bool> online;
};
// The app goes to the background (true) or comes back (false).
struct PauseStep {
    bool paused = false;
};
// The journey record's fields by name (Id, Level, IsFinishAll), set before a start; the level
// group comes from the journey table row of Id.
struct JourneyStep {
    std::optional<int> id;
    std::optional<int> level;
    std::optional<bool> isFinishAll;
};
// Eight rows of eight cell values, [y][x].
struct BoardStep {
    std::array<std::array<uint8_t, 8>, 8> cells{};
};
struct TrayStep {
    std::array<int, 3> shapeIds{};
};
struct WaitStep {
    double seconds = 0;
};
struct DragStep {
    int slot = 0;
    int x = 0;
    int y = 0;
};
struct TapStep {
    std::string name;
};
struct DumpStep {
    std::string label;
};
// The player's undo count (the preference "revoke_num"), set before the game starts.
struct UndoStep {
    int count = 0;
};
// Seeds the shared and the clock-seeded generators again, as a run's seed does at its start.
struct ReseedStep {
    uint32_t seed = 0;
};

// Up to `seconds` of real time until the network is quiet; game time does not move.
struct SettleStep {
    double seconds = 0;
};
// The local wall clock of the analytics and notification code, from this moment on.
struct ClockStep {
    std::chrono::local_time<std::chrono::seconds> at;
};
// A cloud message, in the inbox file form.
struct MessageStep {
    nlohmann::json message;
};

using Step = std::variant<PlayerStep, RemoteStep, StartStep, BoardStep, TrayStep, WaitStep,
                          DragStep, TapStep, DumpStep, AdsStep, UndoStep, DeviceStep, PauseStep,
                          SettleStep, ClockStep, MessageStep, JourneyStep, ReseedStep>;

// The key a step is written with ("player", "drag", ...).
const char* StepKind(const Step& step);

struct Script {
    std::optional<uint32_t> seed;
    std::vector<Step> steps;
};

// Parses and checks the whole script before anything runs; throws ScriptError naming the
// first problem ("step 3 (drag): slot 5 is not 0, 1 or 2").
Script ParseScript(const std::string& text);

// Board rows as scripts and dumps write them.
using Logic::CellChar;
using Logic::CellValue;

}  // namespace Tile::Script
