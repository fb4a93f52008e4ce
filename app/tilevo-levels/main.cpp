// tilevo-levels: turns the editable level groups and puzzles of content/ into the enciphered
// resources the game ships, and back.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/tilevo-levels/ContentCheck.h"
#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/CurvePlay.h"
#include "app/tilevo-levels/JourneyContent.h"
#include "app/tilevo-levels/LevelGenerator.h"
#include "app/tilevo-levels/LevelTool.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "src/persistence/SimpleEncrypt.h"
#include "src/sim/SimRunner.h"

namespace {

// Printed on standard error, with exit code 2, after a UsageError and when RunCommand matches no
// command. An option added here must also go into the list its command hands to Options, which
// refuses unknown names.
constexpr const char* kUsage =
    "usage: tilevo-levels [--key WORD] <command>\n"
    "  encode <plain.json> <resource.txt>   encipher a level group or puzzle\n"
    "  decode <resource.txt> [<plain.json>] decipher to JSON (standard output by default)\n"
    "  validate <file> [--assets D]         check a plain or enciphered group or puzzle by\n"
    "                                       every rule that needs no other file\n"
    "  validate <content-dir> [--assets D] [--simulate N [--seed S] [--bot B] [--jobs J]]\n"
    "                                       check every group, picture and journey table row\n"
    "                                       against the assets (default: beside content-dir);\n"
    "                                       --simulate then plays each journey level of\n"
    "                                       content-dir N times (default bot player:0.6) and\n"
    "                                       fails when one is off its curve\n"
    "  build <content-dir> <out-dir> [--assets D]\n"
    "                                       check the content as validate does, then encipher\n"
    "                                       content/{Journey,Puzzle}/*.json into out-dir\n"
    "  tune <content-dir> [--assets D] [--seed S] [--jobs J]\n"
    "                                       set every journey level's target so the regular\n"
    "                                       player meets its curve; writes content-dir back\n"
    "  generate --name N --count C [--seed S] [--difficulty 0..1] [--avoid DIR] [--out FILE]\n"
    "                                       draft a level group in the authoring form, with\n"
    "                                       no starting map of the groups in DIR\n";

// Binary mode keeps the bytes as they are, which matters for enciphered text. An empty file gives
// an empty string; only a file that does not open throws.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// An existing file is emptied on opening. The check after the insertion also covers a file that
// did not open, because a failed stream ignores the output and stays failed.
void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A mistake in the command line rather than in the content. main answers it with the usage text
// and exit code 2, so its handler there must stand before the one for std::exception.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "--name value" pairs after the command's own positional arguments; every option must be
// one the command knows.
std::map<std::string, std::string> Options(const std::vector<std::string>& args, size_t from,
                                           std::initializer_list<const char*> known) {
    std::map<std::string, std::string> options;
    // Steps over name and value together: for build c o --assets d, from is 3 and the result maps
    // --assets to d. With nothing after the positional arguments the map is empty, and a repeated
    // option keeps its last value.
    for (size_t i = from; i < args.size(); i += 2) {
        // A name at the very end has no value, so it is refused here before args[i + 1] is read.
        bool ok = i + 1 < args.size();
        ok = ok && std::find_if(known.begin(), known.end(),
                                [&](const char* k) { return args[i] == k; }) != known.end();
        if (!ok) throw UsageError("unknown or incomplete option " + args[i]);
        options[args[i]] = args[i + 1];
    }
    return options;
}

// A whole number from min to max, all of the text.
template <typename T>
T WholeOption(const std::string& option, const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr != end is what rejects "12x".
    // It skips no leading spaces and takes no plus sign, and for an unsigned T no minus sign
    // either, so "-1" does not wrap round to a large seed.
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max)
        throw UsageError(fmt::format("{0} wants a whole number from {1} to {2}, not \"{3}\"",
                                     option, min, max, text));
    return value;
}

// A number from 0 to 1, all of the text.
float UnitOption(const std::string& option, const std::string& text) {
    float value = -1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The range is tested as a negated "inside" because from_chars accepts "nan": both comparisons
    // are then false, and the negation rejects it.
    if (ec != std::errc() || ptr != end || text.empty() || !(value >= 0 && value <= 1))
        throw UsageError(fmt::format("{0} wants a number from 0 to 1, not \"{1}\"", option, text));
    return value;
}

namespace fs = std::filesystem;

// The assets beside a content folder, as the repository lays them out.
fs::path AssetsBeside(const fs::path& contentDir) {
    fs::path dir = fs::absolute(contentDir).lexically_normal();
    // A trailing slash leaves an empty last component, and parent_path would then strip just the
    // slash. Removing it first makes both /repo/content and /repo/content/ give /repo/assets.
    if (dir.filename().empty()) dir = dir.parent_path();
    return dir.parent_path() / "assets";
}

// The assets a lone file is checked against: the folder above an enciphered resource
// (assets/Journey/x.txt), else the one beside the content folder it sits in.
fs::path AssetsForFile(const fs::path& file) {
    const fs::path folder = fs::absolute(file).lexically_normal().parent_path().parent_path();
    // For assets/Journey/x.txt the folder two levels up is assets itself, which holds
    // BlocksConfig.json. For content/Journey/x.json it is content, so the search goes on beside
    // it.
    if (fs::exists(folder / "BlocksConfig.json")) return folder;
    return AssetsBeside(folder);
}

// Returns 0 when the file passes and 1 when it has problems. Missing assets are a UsageError
// instead, since the file itself has not been judged by then.
int ValidateFile(const std::string& path, const std::map<std::string, std::string>& options) {
    if (options.count("--simulate"))
        throw UsageError("--simulate plays a content folder, not one file");
    // The form first: a file that is no group or puzzle is not worth finding assets for.
    LevelTool::Kind kind{};
    std::vector<std::string> problems;
    const auto content = LevelTool::Compile(LevelTool::ParseEither(Read(path)), problems);
    // Validate runs only on content that compiled without problems, so a report holds either
    // compile problems or rule problems, not a mix.
    if (problems.empty()) problems = LevelTool::Validate(content, kind);
    for (const auto& p : problems) std::cerr << path << ": " << p << "\n";
    if (!problems.empty()) return 1;
    const auto it = options.find("--assets");
    const fs::path assets = it != options.end() ? fs::path(it->second) : AssetsForFile(path);
    if (!fs::exists(assets / "BlocksConfig.json"))
        throw UsageError("no assets beside " + path + " to check it against; give --assets DIR");
    problems = LevelTool::CheckContentFile(path, LevelTool::LoadRules(assets));
    for (const auto& p : problems) std::cerr << p << "\n";
    if (problems.empty()) std::cout << path << ": valid by every rule of one file\n";
    // Printed whatever the outcome, so that a pass here is not taken for a pass of the whole
    // folder.
    std::cout << "not checked without the content folder: " << LevelTool::kFolderRules << "\n";
    return problems.empty() ? 0 : 1;
}

// Every content rule; false (with the problems on standard error) when any fails.
bool CheckFolder(const fs::path& contentDir, const LevelTool::ContentRules& rules) {
    const auto problems = LevelTool::CheckContent(contentDir, rules);
    for (const auto& p : problems) std::cerr << p << "\n";
    return problems.empty();
}

// Options that are not given keep the defaults of CurvePlayOptions. The number of games is left to
// the caller: validate takes it from --simulate, tune sets its own.
LevelTool::CurvePlayOptions PlayOptions(const std::map<std::string, std::string>& options) {
    LevelTool::CurvePlayOptions play;
    if (auto it = options.find("--seed"); it != options.end())
        play.seed = WholeOption<uint32_t>("--seed", it->second, 0, UINT32_MAX);
    if (auto it = options.find("--jobs"); it != options.end())
        play.jobs = WholeOption<int>("--jobs", it->second, 1, 256);
    if (auto it = options.find("--bot"); it != options.end()) {
        std::string problem;
        const auto bot = Tile::Sim::ParseBot(it->second, problem);
        if (!bot) throw UsageError("--bot: " + problem);
        play.bot = *bot;
    }
    return play;
}

// The simulator reads the game's tables from the assets; the levels come from content.
std::vector<LevelTool::JourneyGroup> PrepareToPlay(const fs::path& contentDir,
                                                   const fs::path& assets,
                                                   const LevelTool::ContentRules& rules) {
    engine::Log::SetSink(nullptr);
    // The path is process-wide state and is set before PrepareProcess and the loading, so play
    // uses the same assets folder the rules came from. Both callers run CheckFolder first, as
    // LoadJourneyGroups expects content that has passed.
    engine::Paths::SetAssetsPath(assets);
    Tile::Sim::PrepareProcess();
    return LevelTool::LoadJourneyGroups(contentDir, rules);
}

// validate <file> | validate <content-dir> [--assets DIR] [--simulate N ...]
int RunValidate(const std::vector<std::string>& args) {
    // RunCommand calls this with at least two arguments, so the path is present. A folder takes
    // the full check, anything else goes to ValidateFile.
    const std::string& path = args[1];
    const auto options = Options(args, 2, {"--assets", "--simulate", "--seed", "--bot", "--jobs"});
    if (!fs::is_directory(path)) return ValidateFile(path, options);
    const auto it = options.find("--assets");
    const fs::path assets = it != options.end() ? fs::path(it->second) : AssetsBeside(path);
    const auto simulate = options.find("--simulate");
    // Read before the rules are loaded, and even without --simulate, so a bad seed, bot or job
    // count is reported before any checking starts.
    LevelTool::CurvePlayOptions play = PlayOptions(options);
    if (simulate != options.end())
        play.games = WholeOption<int>("--simulate", simulate->second, 1, 1000000);
    const LevelTool::ContentRules rules = LevelTool::LoadRules(assets);
    // Broken rules end the run before any simulation, because the levels are loaded on the
    // assumption that the content is valid.
    if (!CheckFolder(path, rules)) return 1;
    std::cout << path << ": all groups, pictures and journeys are valid\n";
    if (simulate == options.end()) return 0;
    const auto groups = PrepareToPlay(path, assets, rules);
    const int off = LevelTool::PlayAgainstCurves(groups, play, std::cout, std::cerr);
    if (off > 0) {
        std::cerr << "tilevo-levels: " << off << " levels off their curves\n";
        return 1;
    }
    // The tolerance is computed from the number of games, so the width reported here goes with the
    // --simulate value.
    std::cout << path << ": every level within " << LevelTool::CurveTolerance(play.games)
              << " of its curve\n";
    return 0;
}

// tune <content-dir> [--assets DIR] [--seed S] [--jobs J]: nothing is written unless every
// level can be tuned.
int RunTune(const std::vector<std::string>& args) {
    // RunCommand passes tune on without counting its arguments, so the folder must be checked for
    // before args[1] is read.
    if (args.size() < 2) throw UsageError("tune needs a content folder");
    const std::string& path = args[1];
    const auto options = Options(args, 2, {"--assets", "--seed", "--jobs"});
    const auto it = options.find("--assets");
    const fs::path assets = it != options.end() ? fs::path(it->second) : AssetsBeside(path);
    LevelTool::CurvePlayOptions play = PlayOptions(options);
    // Set after PlayOptions so that the number of games is always the tuning constant; tune has no
    // option for it.
    play.games = LevelTool::kTuneGames;
    const LevelTool::ContentRules rules = LevelTool::LoadRules(assets);
    if (!CheckFolder(path, rules)) {
        std::cerr << "tilevo-levels: tune changes nothing in content that breaks a rule\n";
        return 2;
    }
    auto groups = PrepareToPlay(path, assets, rules);
    // A returned value holds the failure text and an empty one means success. This sits between
    // tuning and writing, so a single level that cannot be tuned leaves all files untouched.
    if (const auto failures = LevelTool::TuneGroups(groups, play, std::cout)) {
        std::cerr << *failures << "tilevo-levels: nothing written\n";
        return 2;
    }
    for (const auto& group : groups) {
        std::string error;
        // Writes the authored JSON and not the parsed levels, so the file stays in the form that
        // tools and people edit.
        if (!engine::AtomicFile::Write(group.file, group.authored.dump(2) + "\n", &error))
            throw std::runtime_error(group.file.string() + ": " + error);
    }
    std::cout << "tilevo-levels: " << groups.size() << " journeys tuned\n";
    return 0;
}

// build <content-dir> <out-dir> [--assets DIR]: the content rules first, so that nothing the
// validator rejects ships.
int RunBuild(const std::vector<std::string>& args) {
    if (args.size() < 3) throw UsageError("build needs a content folder and an output folder");
    const auto options = Options(args, 3, {"--assets"});
    const auto it = options.find("--assets");
    const fs::path assets = it != options.end() ? fs::path(it->second) : AssetsBeside(args[1]);
    // Has to come before BuildAll, which writes files as it goes; a broken rule thus leaves the
    // output folder as it was.
    if (!CheckFolder(args[1], LevelTool::LoadRules(assets))) {
        std::cerr << "tilevo-levels: nothing built\n";
        return 1;
    }
    const int count = LevelTool::BuildAll(args[1], args[2]);
    std::cout << "tilevo-levels: " << count << " resources built\n";
    return 0;
}

int RunGenerate(const std::vector<std::string>& args) {
    const auto options =
        Options(args, 1, {"--name", "--count", "--seed", "--difficulty", "--avoid", "--out"});
    if (!options.count("--name") || !options.count("--count"))
        throw UsageError("generate needs --name and --count");
    LevelTool::GenerateOptions generate;
    // Must be set before --avoid is handled below, because StartingMaps leaves out the group of
    // this name.
    generate.name = options.at("--name");
    generate.count = WholeOption<int>("--count", options.at("--count"), 1, 200);
    if (options.count("--seed"))
        generate.seed = WholeOption<uint32_t>("--seed", options.at("--seed"), 0, UINT32_MAX);
    if (options.count("--difficulty"))
        generate.difficulty = UnitOption("--difficulty", options.at("--difficulty"));
    if (options.count("--avoid"))
        generate.avoid = LevelTool::StartingMaps(options.at("--avoid"), generate.name);
    const std::string text = LevelTool::GenerateGroup(generate).dump(2) + "\n";
    // Without --out the JSON is all that goes to standard output, so it can be redirected into a
    // file.
    if (options.count("--out"))
        Write(options.at("--out"), text);
    else
        std::cout << text;
    return 0;
}

// Declared ahead because Run, which wraps it, is defined first.
int RunCommand(const std::vector<std::string>& args);

// Names the file a missing field was looked for in.
int Run(std::vector<std::string> args) {
    // The key word is set before any command runs, and the pair is then removed so that args[0] is
    // the command again. It is recognised only in first place; further on, --key is treated like
    // any other argument.
    if (args.size() >= 2 && args[0] == "--key") {
        FrameWork::SimpleEncrypt::SetKeyWord(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    try {
        return RunCommand(args);
    } catch (const LevelTool::FieldError& e) {
        // For commands such as validate or tune, args[1] is the path the user gave, so it goes in
        // front of the message. build is left out since BuildAll names the failing file itself.
        if (args.size() >= 2 && args[0] != "build")
            throw LevelTool::FieldError(args[1] + ": " + e.what());
        throw;
    }
}

// encode, decode and validate match only with a fitting number of arguments and otherwise fall
// through to the usage text. generate, build and tune check their own and throw UsageError.
int RunCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "encode" && args.size() == 3) {
        // The input is read and enciphered in full before Write opens the output, so text that
        // does not validate leaves an existing resource untouched. decode below keeps the same
        // order.
        Write(args[2], LevelTool::Encipher(Read(args[1])));
        return 0;
    }
    if (command == "decode" && (args.size() == 2 || args.size() == 3)) {
        std::string plain = LevelTool::Decipher(Read(args[1]));
        if (args.size() == 3) {
            Write(args[2], plain);
        } else {
            std::cout << plain;
        }
        return 0;
    }
    if (command == "validate" && args.size() >= 2) return RunValidate(args);
    if (command == "generate") return RunGenerate(args);
    if (command == "build") return RunBuild(args);
    if (command == "tune") return RunTune(args);
    std::cerr << kUsage;
    return 2;
}

}  // namespace

// Exit code 0 means success. Exceptions give 2 for a wrong command line or a FieldError and 1 for
// anything else; the commands return their own codes for failed checks, 1 from validate and build
// and 2 from tune.
int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "tilevo-levels: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const LevelTool::FieldError& e) {
        std::cerr << "tilevo-levels: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tilevo-levels: " << e.what() << "\n";
        return 1;
    }
}
