// tilevo-levels: turns the editable level groups and puzzles of content/ into the enciphered
// resources the game ships, and back.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/tilevo-levels/ContentCheck.h"
#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/LevelGenerator.h"
#include "app/tilevo-levels/LevelTool.h"
#include "app/tilevo-sim/JourneyRuns.h"
#include "engine/platform/Paths.h"
#include "src/persistence/SimpleEncrypt.h"

namespace {

// Goes to standard error with exit status 2 when no command matches, and after the message of a
// UsageError. Option names are repeated in the calls to Options, so a new option has to be added
// in both places.
constexpr const char* kUsage =
    "usage: tilevo-levels [--key WORD] <command>\n"
    "  encode <plain.json> <resource.txt>   encipher a level group or puzzle\n"
    "  decode <resource.txt> [<plain.json>] decipher to JSON (standard output by default)\n"
    "  validate <file>                      check a plain or enciphered group or puzzle\n"
    "  validate <content-dir> [--assets D] [--simulate N]\n"
    "                                       check every group, picture and journey table row\n"
    "                                       against the assets (default: beside content-dir);\n"
    "                                       --simulate plays each shipped journey level N times\n"
    "                                       with the search bot and prints its win rate\n"
    "  build <content-dir> <assets-dir>     encipher content/{Journey,Puzzle}/*.json\n"
    "  generate --name N --count C [--seed S] [--difficulty 0..1] [--out FILE]\n"
    "                                       draft a level group in the authoring form\n";

// Binary mode keeps the bytes as they are, with no line-ending translation on Windows. An empty
// file gives an empty string, while one that cannot be opened throws.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Opening the file drops its old contents, so callers finish building the text before they call
// this. The test after the output also catches a failed open, because the stream stays in its
// failed state.
void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Marks a wrong command line rather than bad content. main catches it ahead of std::exception,
// adds the usage text and returns 2 instead of 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "--name value" pairs after the command's own positional arguments; every option must be
// one the command knows.
std::map<std::string, std::string> Options(const std::vector<std::string>& args, size_t from,
                                           std::initializer_list<const char*> known) {
    std::map<std::string, std::string> options;
    // Takes a name and its value per step: for generate --name A --count 5 with from = 1, i is 1
    // and then 3. The value is not inspected, and a repeated option keeps its last value.
    for (size_t i = from; i < args.size(); i += 2) {
        // A name at the very end has no value and is refused, which keeps the read of args[i + 1]
        // below in range.
        bool ok = i + 1 < args.size();
        ok = ok && std::find_if(known.begin(), known.end(),
                                [&](const char* k) { return args[i] == k; }) != known.end();
        if (!ok) throw UsageError("unknown or incomplete option " + args[i]);
        options[args[i]] = args[i + 1];
    }
    return options;
}

int ValidateFile(const std::string& path) {
    LevelTool::Kind kind{};
    std::vector<std::string> problems;
    // ParseEither takes both forms, so plain and enciphered files go through the same checks.
    // Compile comes first because Validate works on its result.
    const auto content = LevelTool::Compile(LevelTool::ParseEither(Read(path)), problems);
    // A file that did not compile reports only the compile problems. kind is read only when there
    // are no problems, and by then Validate has run.
    if (problems.empty()) problems = LevelTool::Validate(content, kind);
    for (const auto& p : problems) std::cerr << path << ": " << p << "\n";
    if (problems.empty()) {
        std::cout << path << ": valid "
                  << (kind == LevelTool::Kind::Group ? "level group" : "puzzle") << "\n";
    }
    return problems.empty() ? 0 : 1;
}

// validate <file> | validate <content-dir> [--assets DIR]
int RunValidate(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    // RunCommand calls this only with two or more arguments, so args[1] exists.
    const std::string& path = args[1];
    const auto options = Options(args, 2, {"--assets", "--simulate"});
    // A path that does not exist also takes this branch, and Read then reports it as unreadable.
    if (!fs::is_directory(path)) {
        if (!options.empty()) throw UsageError("--assets and --simulate apply to a content folder");
        return ValidateFile(path);
    }
    fs::path assets;
    if (auto it = options.find("--assets"); it != options.end()) {
        assets = it->second;
    } else {
        // Made absolute so that a bare "content" has a parent to look in. After normalizing,
        // "/work/content/" still ends in a separator and has an empty filename; dropping that
        // gives "/work/content", and the assets become "/work/assets".
        fs::path dir = fs::absolute(path).lexically_normal();
        if (dir.filename().empty()) dir = dir.parent_path();
        assets = dir.parent_path() / "assets";
    }
    const auto problems = LevelTool::CheckContent(path, LevelTool::LoadRules(assets));
    for (const auto& p : problems) std::cerr << p << "\n";
    if (problems.empty()) std::cout << path << ": all groups, pictures and journeys are valid\n";
    // Nothing is simulated while the content has problems.
    if (!problems.empty()) return 1;
    if (auto it = options.find("--simulate"); it != options.end()) {
        int games = 0;
        const std::string& n = it->second;
        // The whole text must be the number: "10x" stops before the end and "0" is below 1, so
        // both are refused.
        auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), games);
        if (ec != std::errc() || end != n.data() + n.size() || games < 1)
            throw UsageError("--simulate wants a number of games, 1 or more, not " + n);
        // The shipped levels are the enciphered ones the game reads from the assets.
        engine::Paths::SetAssetsPath(assets);
        return Tile::SimApp::SimulateShippedJourneys(games, std::cout, std::cerr);
    }
    return 0;
}

int RunGenerate(const std::vector<std::string>& args) {
    const auto options = Options(args, 1, {"--name", "--count", "--seed", "--difficulty", "--out"});
    if (!options.count("--name") || !options.count("--count"))
        throw UsageError("generate needs --name and --count");
    LevelTool::GenerateOptions generate;
    generate.name = options.at("--name");
    // The range check follows at once, so the generator gets a count from 1 to 200.
    generate.count = std::stoi(options.at("--count"));
    if (generate.count < 1 || generate.count > 200) throw UsageError("--count is 1 to 200");
    // Options not given leave the defaults of GenerateOptions in place.
    if (options.count("--seed"))
        generate.seed = static_cast<uint32_t>(std::stoul(options.at("--seed")));
    if (options.count("--difficulty")) generate.difficulty = std::stof(options.at("--difficulty"));
    // The full text exists before Write opens the output, so a failure while generating leaves an
    // existing file as it was.
    const std::string text = LevelTool::GenerateGroup(generate).dump(2) + "\n";
    if (options.count("--out"))
        Write(options.at("--out"), text);
    else
        std::cout << text;
    return 0;
}

// Declared ahead because Run wraps it to add the file name to field errors.
int RunCommand(const std::vector<std::string>& args);

// Names the file a missing field was looked for in.
int Run(std::vector<std::string> args) {
    // Recognized only in front of the command. The word is set before any command enciphers or
    // deciphers, and both arguments are erased so that args[0] is the command again.
    if (args.size() >= 2 && args[0] == "--key") {
        FrameWork::SimpleEncrypt::SetKeyWord(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    try {
        return RunCommand(args);
    } catch (const LevelTool::FieldError& e) {
        // In "decode a.txt" args[1] is the file, so the message becomes "a.txt: ...". For build it
        // is the content folder, so that error passes on unchanged.
        if (args.size() >= 2 && args[0] != "build")
            throw LevelTool::FieldError(args[1] + ": " + e.what());
        throw;
    }
}

// Argument counts are part of the match, so a known command with too few or too many arguments
// falls through to the usage text and status 2.
int RunCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "encode" && args.size() == 3) {
        // Reading and enciphering finish before the output opens. Invalid input therefore leaves
        // an existing resource untouched, and both paths may name the same file.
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
    if (command == "build" && args.size() == 3) {
        int count = LevelTool::BuildAll(args[1], args[2]);
        std::cout << "tilevo-levels: " << count << " resources built\n";
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The program name is skipped, so args[0] is the command or --key.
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
