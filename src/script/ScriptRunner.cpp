/*
 * Plays a parsed script on a game it hosts itself, one step after another, and reports failures as
 * text. RunScriptFile reads and parses the file, RunScript builds a Runner whose host starts the
 * game, and Run then sends each step to the matching Do overload. Steps that just set state pass
 * through ApplyStateStep, which code outside a run can call too. Several steps act on the game's
 * singletons, so those need a started game and fail with a ScriptError before one exists.
 */
#include "src/script/ScriptRunner.h"

#include <optional>
#include <ostream>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/core/PropManager.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShapes.h"
#include "src/data/CloudConfig.h"
#include "src/logic/BoardData.h"
#include "src/scenes/AppScenes.h"
#include "src/scenes/GameScene.h"
#include "src/scenes/LoadingSceneLayout.h"
#include "src/script/FingerDrag.h"
#include "src/script/GameHost.h"
#include "src/script/JourneyScript.h"
#include "src/script/ServiceSteps.h"
#include "src/script/StateDump.h"

namespace Tile::Script {

namespace {

constexpr uint32_t kDefaultSeed = 1;

// Goes by way of JSON so that a script can name just some fields: update replaces the named
// top-level keys and leaves the rest. It does not merge deeper, so a nested object from the script
// replaces the old one whole. The live record is assigned after the conversion back, so a
// conversion that throws leaves it as it was.
void ApplyPlayer(const PlayerStep& step) {
    nlohmann::json record = TileGloble::PlayerData();
    record.update(step.fields);
    TileGloble::PlayerData() = record.get<Tile::PlayerData>();
}

// The service delivers every key: the script's values, and the current ones for the rest, so
// a script changes only what it names. The data-synced callback then applies them.
void ApplyRemote(const RemoteStep& step) {
    std::map<std::string, std::string> fetched;
    const nlohmann::ordered_json current = CloudConfig::GetValues();
    // Strings are taken without their quotes; other types become JSON text, so the number 30 turns
    // into "30" and true into "true".
    for (auto it = current.begin(); it != current.end(); ++it)
        fetched[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    // Written after the current values, so the script wins where both have a key.
    for (const auto& [key, value] : step.values) fetched[key] = value;
    AppServices::RemoteConfigStore::SetFetched(fetched);
    AppServices::RemoteConfigStore::Activate();
    // Both flags are set before UpdateConfig, so code that it reaches already finds them true.
    Vantor::Toolkits::FirebaseRemoteConfig::_isReady = true;
    Vantor::Toolkits::FirebaseRemoteConfig::_hasGotData = true;
    CloudConfig::UpdateConfig();
}

// The scene is looked up first, so a missing one ends in an error with its name. A mode other than
// "app" or "journey" starts a classic game without complaint, so the mode has to be checked before
// it gets here.
void Start(const StartStep& step) {
    const char* scene = step.mode == "app" ? Scenes::kLoadingScene : Scenes::kGameScene;
    if (!engine::SceneManager::Has(scene))
        throw ScriptError(fmt::format("the scene \"{0}\" is not registered in this build", scene));
    if (step.mode == "app")
        engine::SceneManager::LoadScene(scene);
    else if (step.mode == "journey")
        TileGloble::StartJourney();
    else
        TileGloble::StartClassic();
}

void ApplyDevice(const DeviceStep& step) {
    if (step.country) engine::Locale::SetCountryOverride(*step.country);
    if (step.language) engine::Locale::SetLanguageOverride(*step.language);
    if (step.online)
        engine::Network::SetInternetReachability(*step.online ? engine::Reachability::ViaLocalArea
                                                              : engine::Reachability::NotReachable);
}

// Device steps before the first start describe the device the app starts on, so they apply
// before the start-up (the consent wait reads the country there).
size_t LeadingDeviceSteps(const Script& script) {
    // Other kinds of step do not end the count, only a start does: device, player, device, start,
    // device gives 2. Without a start step, all device steps count.
    size_t n = 0;
    for (const Step& step : script.steps) {
        if (std::holds_alternative<StartStep>(step)) break;
        if (std::holds_alternative<DeviceStep>(step)) ++n;
    }
    return n;
}

// Asks haveInstance before Instance, so a script that sets a board too early gets a message it can
// act on.
TileBoard& Board() {
    if (!TileBoard::haveInstance()) throw ScriptError("there is no board (start a game first)");
    return *TileBoard::Instance();
}

TileShapes& Tray() {
    if (!TileShapes::haveInstance()) throw ScriptError("there is no tray (start a game first)");
    return *TileShapes::Instance();
}

// Fills a separate BoardData and hands it over in one call. The indexes swap on the way:
// cells[2][5] is row 2, column 5 and goes to Data(5, 2). The loops write 8 by 8 cells, so they
// rely on a boardSize of at least 8.
void ShowBoard(const BoardStep& step) {
    TileBoard& board = Board();
    Logic::BoardData data(board.boardSize);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) data.Data(x, y) = step.cells[y][x];
    board.FillBoard(data);
}

// A tap is meant for the named object: the click at its centre must land on it or inside it,
// not on whatever covers it, and not on nothing because it is shrunk or not clickable.
void CheckTakesClick(const std::string& name, engine::Vector2 at) {
    const engine::Graphic* hit = engine::EventSystem::RaycastTop(at);
    // The topmost graphic may be a child of the named object, such as a label on a button, so the
    // walk climbs the parents until a name matches. With no hit the loop does not run and the last
    // error applies.
    for (const engine::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (o->name() == name) return;
    if (hit)
        throw ScriptError(fmt::format("\"{0}\" does not get the click: \"{1}\" lies on top of it",
                                      name, hit->gameObject().name()));
    throw ScriptError(fmt::format(
        "\"{0}\" does not get the click: nothing clickable at its centre (hidden, shrunk to "
        "nothing or not a raycast target)",
        name));
}

}  // namespace

// The branch is picked at compile time from the step's type. A new state step needs a branch here
// as well as a Do overload in Runner: the overloads ignore the result, so without the branch the
// step would silently do nothing.
bool ApplyStateStep(const Step& step) {
    return std::visit(
        [](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, PlayerStep>)
                ApplyPlayer(s);
            else if constexpr (std::is_same_v<T, UndoStep>)
                engine::Preferences::SetInt(PropManager::kRevokeKey, s.count);
            else if constexpr (std::is_same_v<T, BoardStep>)
                ShowBoard(s);
            else if constexpr (std::is_same_v<T, TrayStep>)
                Tray().SetShapes({s.shapeIds.begin(), s.shapeIds.end()});
            else if constexpr (std::is_same_v<T, JourneyStep>)
                ApplyJourney(s);
            else
                return false;
            return true;
        },
        step);
}

namespace {

// Holds the game for one run. Members are built in the order they are declared and destroyed in
// reverse, so the host exists before the dump reader and outlives it.
class Runner {
public:
    Runner(const Script& script, const RunOptions& options, std::ostream& out)
        : _game(GameHostOptions{options.dataDir, SeedFor(script, options),
                                Scenes::RegisterAppScenes,
                                [&script] {
                                    // Stops after the last device step before the start, so a
                                    // later one, such as going offline in mid-game, is left for
                                    // Run.
                                    size_t left = LeadingDeviceSteps(script);
                                    for (const Step& step : script.steps) {
                                        if (left == 0) break;
                                        if (const auto* d = std::get_if<DeviceStep>(&step)) {
                                            ApplyDevice(*d);
                                            --left;
                                        }
                                    }
                                },
                                true, options.fromPush}),
          _applied(LeadingDeviceSteps(script)),
          _out(out) {}

    // The steps applied at start-up are the first device steps of the script, so skipping the
    // first _applied ones skips exactly those.
    void Run(const Script& script) {
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            // Already applied before the start-up.
            if (_applied > 0 && std::holds_alternative<DeviceStep>(step)) {
                --_applied;
                continue;
            }
            try {
                std::visit([this](const auto& s) { Do(s); }, step);
            } catch (const std::exception& e) {
                // Whatever standard exception a step throws becomes a ScriptError. Steps count
                // from 1 in the text: i = 2 with a drag reads "step 3 (drag)".
                throw ScriptError(
                    fmt::format("step {0} ({1}): {2}", i + 1, StepKind(step), e.what()));
            }
        }
    }

private:
    // There is one overload for each alternative of Step; std::visit does not compile if one is
    // missing.
    void Do(const PlayerStep& s) { ApplyStateStep(s); }
    void Do(const RemoteStep& s) { ApplyRemote(s); }
    void Do(const StartStep& s) { Start(s); }
    void Do(const UndoStep& s) { ApplyStateStep(s); }
    void Do(const BoardStep& s) { ApplyStateStep(s); }
    void Do(const TrayStep& s) { ApplyStateStep(s); }
    void Do(const WaitStep& s) { _game.host().Advance(s.seconds); }
    // A shape that is not picked up is logged and the script goes on; an exception ends the run.
    void Do(const DragStep& s) {
        if (!DragShapeToCell(_game, s.slot, s.x, s.y))
            engine::Log::Info(fmt::format("[Script] slot {0} was not picked up", s.slot));
    }
    void Do(const TapStep& s) {
        // The check and the tap share this one point, so the check speaks for the very spot that
        // is tapped.
        const engine::Vector2 at = _game.host().ScreenCenterOf(s.name);
        CheckTakesClick(s.name, at);
        _game.host().Tap(at);
    }
    void Do(const AdsStep& s) { ApplyAdsStep(s); }
    void Do(const DeviceStep& s) { ApplyDevice(s); }
    void Do(const PauseStep& s) { engine::Application::SetPaused(s.paused); }
    void Do(const JourneyStep& s) { ApplyStateStep(s); }
    void Do(const SettleStep& s) { RunSettle(s); }
    void Do(const ClockStep& s) { RunClock(_game, s); }
    void Do(const MessageStep& s) { RunMessage(s); }
    // The shared generator starts over, so later draws from it do not depend on how many numbers
    // earlier steps used.
    void Do(const ReseedStep& s) {
        engine::Random::SeedShared(s.seed);
        engine::Random::SetClockSeedOverride(true, s.seed);
    }
    void Do(const DumpStep& s) {
        // Indent -1 keeps the object on one line. The replace handler swaps invalid UTF-8 for a
        // replacement character, where the default would throw and end the run.
        _out << _dumps.Take(_game, s.label)
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
             << '\n';
        // Flushed at once, so a reader has each dump even if a later step fails.
        _out.flush();
    }

    GameHost _game;
    // Device steps that Run still has to skip.
    size_t _applied;
    StateDump _dumps;  // after the host: it reads the journal of the host's data folder
    std::ostream& _out;
};

}  // namespace

// Tests whether a seed was given, not its value: option 0 with script seed 7 gives 0.
uint32_t SeedFor(const Script& script, const RunOptions& options) {
    if (options.seed) return *options.seed;
    return script.seed.value_or(kDefaultSeed);
}

// An error thrown while the Runner is being built, during start-up, carries no step number.
void RunScript(const Script& script, const RunOptions& options, std::ostream& out) {
    Runner runner(script, options, out);
    runner.Run(script);
}

int RunScriptFile(const std::filesystem::path& file, const RunOptions& options, std::ostream& out,
                  std::ostream& err) {
    const std::string name = file.string();
    std::optional<std::string> text;
    try {
        text = engine::JsonFile::ReadText(file);
    } catch (const std::exception& e) {
        err << "tilevo: cannot read script " << name << ": " << e.what() << '\n';
        return 2;
    }
    // No text without an exception means the file does not exist; a failed read throws and is
    // reported above.
    if (!text) {
        err << "tilevo: cannot read script " << name << ": no such file\n";
        return 2;
    }
    try {
        RunScript(ParseScript(*text), options, out);
    } catch (const ScriptError& e) {
        err << "tilevo: script " << name << ": " << e.what() << '\n';
        return 2;
    } catch (const std::filesystem::filesystem_error& e) {
        // The data folder cannot be made or used.
        err << "tilevo: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace Tile::Script
