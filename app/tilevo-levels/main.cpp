// tilevo-levels: turns the editable level groups and puzzles of content/ into the enciphered
// resources the game ships, and back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tilevo-levels/LevelTool.h"
#include "src/persistence/SimpleEncrypt.h"

namespace {

constexpr const char* kUsage =
    "usage: tilevo-levels [--key WORD] <command>\n"
    "  encode <plain.json> <resource.txt>   encipher a level group or puzzle\n"
    "  decode <resource.txt> [<plain.json>] decipher to JSON (standard output by default)\n"
    "  validate <file>                      check a plain or enciphered group or puzzle\n"
    "  build <content-dir> <assets-dir>     encipher content/{Journey,Puzzle}/*.json\n";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

int RunCommand(const std::vector<std::string>& args);

// Names the file a missing field was looked for in.
int Run(std::vector<std::string> args) {
    if (args.size() >= 2 && args[0] == "--key") {
        FrameWork::SimpleEncrypt::SetKeyWord(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    try {
        return RunCommand(args);
    } catch (const LevelTool::FieldError& e) {
        if (args.size() >= 2 && args[0] != "build")
            throw LevelTool::FieldError(args[1] + ": " + e.what());
        throw;
    }
}

int RunCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "encode" && args.size() == 3) {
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
    if (command == "validate" && args.size() == 2) {
        LevelTool::Kind kind{};
        auto problems = LevelTool::Validate(LevelTool::ParseEither(Read(args[1])), kind);
        for (const auto& p : problems) std::cerr << args[1] << ": " << p << "\n";
        if (problems.empty()) {
            std::cout << args[1] << ": valid "
                      << (kind == LevelTool::Kind::Group ? "level group" : "puzzle") << "\n";
        }
        return problems.empty() ? 0 : 1;
    }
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
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const LevelTool::FieldError& e) {
        std::cerr << "tilevo-levels: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tilevo-levels: " << e.what() << "\n";
        return 1;
    }
}
