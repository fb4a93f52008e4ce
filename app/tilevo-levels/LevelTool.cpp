/*
 * Converts level and picture content between readable JSON and the enciphered text kept in the
 * assets, and decides what counts as well formed. BuildAll walks the content folders and passes
 * each file to Encipher, which compiles it, validates it and enciphers the compact JSON. Decipher
 * and ParseEither go the other way. Validate returns its findings as a list so that a file's
 * problems can be shown together, while the conversions throw.
 */
#include "app/tilevo-levels/LevelTool.h"

#include "app/tilevo-levels/ContentFormat.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SimpleEncrypt.h"

namespace LevelTool {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing Type or Target is accepted here, a missing Id or Map is not. Tests go from presence to
// type to value, because indexing a const json by a missing key is undefined and get on a wrong
// type throws.
void CheckLevel(const json& level, size_t index, std::vector<std::string>& problems) {
    const std::string where = fmt::format("Levels[{0}]", index);
    if (!level.is_object()) {
        problems.push_back(where + " is not an object");
        return;
    }
    if (!level.contains("Id") || !level["Id"].is_number_integer()) {
        problems.push_back(where + ".Id is not an integer");
    }
    if (level.contains("Type") && !level["Type"].is_number_integer()) {
        problems.push_back(where + ".Type is not an integer");
    }
    const json* map = level.contains("Map") ? &level["Map"] : nullptr;
    if (!map || !map->is_array() || map->size() != 64) {
        problems.push_back(where + ".Map does not hold 64 values");
    } else {
        for (size_t i = 0; i < map->size(); ++i) {
            const json& cell = (*map)[i];
            // A cell must fit in one byte; 100 is refused although it lies in that range.
            if (!cell.is_number_integer() || cell.get<int64_t>() < 0 || cell.get<int64_t>() > 255 ||
                cell.get<int64_t>() == 100) {
                problems.push_back(
                    fmt::format("{0}.Map[{1}] = {2} is not a cell value", where, i, cell.dump()));
            }
        }
    }
    if (!level.contains("Target")) return;
    const json& target = level["Target"];
    if (!target.is_object()) {
        problems.push_back(where + ".Target is not an object");
        return;
    }
    if (target.contains("Score") && !target["Score"].is_number_integer()) {
        problems.push_back(where + ".Target.Score is not an integer");
    }
    if (!target.contains("Collects")) return;
    if (!target["Collects"].is_array()) {
        problems.push_back(where + ".Target.Collects is not a list");
        return;
    }
    // The else lets an entry report one problem at most: an id of 100 hides a count of 0 beside
    // it.
    for (const json& collect : target["Collects"]) {
        if (!collect.is_object() || !collect.contains("Id") || !collect["Id"].is_number_integer() ||
            collect["Id"].get<int64_t>() <= 100) {
            problems.push_back(where + ".Target.Collects has an item id not above 100");
        } else if (!collect.contains("Count") || !collect["Count"].is_number_integer() ||
                   collect["Count"].get<int64_t>() < 1) {
            problems.push_back(where + ".Target.Collects has a count below 1");
        }
    }
}

void CheckPuzzle(const json& puzzle, std::vector<std::string>& problems) {
    const bool sized = puzzle["sizeX"].is_number_integer() && puzzle["sizeY"].is_number_integer();
    if (!sized || puzzle["sizeX"].get<int64_t>() < 1 || puzzle["sizeY"].get<int64_t>() < 1) {
        problems.push_back("sizeX and sizeY must be positive integers");
        return;
    }
    if (!puzzle.contains("data") || !puzzle["data"].is_string()) {
        problems.push_back("data is not a Base64 text");
        return;
    }
    // A null result means the text is not Base64. One byte stands for one cell, so an 11 x 14
    // picture must decode to 154 bytes.
    auto bytes = FrameWork::Base64::Decode(puzzle["data"].get<std::string>());
    if (!bytes) {
        problems.push_back("data is not a Base64 text");
        return;
    }
    const auto expected = puzzle["sizeX"].get<int64_t>() * puzzle["sizeY"].get<int64_t>();
    if (static_cast<int64_t>(bytes->size()) != expected) {
        problems.push_back(
            fmt::format("data holds {0} cells, sizeX x sizeY is {1}", bytes->size(), expected));
    }
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Text of blanks alone gives an empty string. Both positions are inclusive, hence the + 1: for "
// ab" begin is 2, end is 3 and two characters are kept.
std::string Trimmed(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

// Levels is looked for first, so content with both Levels and data counts as a group. kind is
// written only once a form is recognised; until then the caller's value stays, so rely on it only
// when the list is empty.
std::vector<std::string> Validate(const json& content, Kind& kind) {
    std::vector<std::string> problems;
    if (!content.is_object()) return {"not a JSON object"};
    if (content.contains("Levels")) {
        kind = Kind::Group;
        if (!content.contains("Name") || !content["Name"].is_string()) {
            problems.push_back("Name is not a text");
        }
        if (!content["Levels"].is_array()) {
            problems.push_back("Levels is not a list");
        } else {
            for (size_t i = 0; i < content["Levels"].size(); ++i) {
                CheckLevel(content["Levels"][i], i, problems);
            }
        }
    } else if (content.contains("sizeX") || content.contains("data")) {
        kind = Kind::Puzzle;
        CheckPuzzle(content, problems);
    } else {
        problems.push_back("neither a level group (Levels) nor a puzzle (sizeX, sizeY, data)");
    }
    return problems;
}

// Throws one error that lists the problems, a line for each; malformed JSON throws from the parser
// before that. Validate is skipped after a failed Compile, whose output may be half converted.
std::string Encipher(std::string_view jsonText) {
    std::vector<std::string> problems;
    json content = Compile(json::parse(jsonText), problems);
    Kind kind{};
    if (problems.empty()) problems = Validate(content, kind);
    if (!problems.empty()) {
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        throw std::runtime_error("invalid content:" + all);
    }
    return FrameWork::SimpleEncrypt::EncryptStr(content.dump());
}

// Yields the resource form, so a map comes out as 64 numbers and not as row strings.
std::string Decipher(std::string_view resourceText) {
    return json::parse(FrameWork::SimpleEncrypt::DecryptStr(Trimmed(resourceText))).dump(2) + "\n";
}

json ParseEither(std::string_view text) {
    const std::string trimmed = Trimmed(text);
    // An opening brace marks plain JSON; other text is taken as enciphered.
    if (trimmed.starts_with("{")) return json::parse(trimmed);
    return json::parse(FrameWork::SimpleEncrypt::DecryptStr(trimmed));
}

// Stops at the first file that fails; targets written before it remain. Invalid content leaves its
// own target untouched, since Encipher runs before Write.
int BuildAll(const fs::path& contentDir, const fs::path& assetsDir) {
    int written = 0;
    for (const char* folder : {"Journey", "Puzzle"}) {
        const fs::path source = contentDir / folder;
        if (!fs::is_directory(source)) continue;
        fs::create_directories(assetsDir / folder);
        for (const auto& entry : fs::directory_iterator(source)) {
            if (entry.path().extension() != ".json") continue;
            std::string resource;
            try {
                resource = Encipher(ReadFile(entry.path()));
            } catch (const std::exception& e) {
                throw std::runtime_error(entry.path().string() + ": " + e.what());
            }
            // concat appends to the stem, so a.b.json becomes a.b.txt; replacing the extension of
            // the stem would cut off .b.
            const fs::path target = assetsDir / folder / entry.path().stem().concat(".txt");
            std::string error;
            if (!engine::AtomicFile::Write(target, resource, &error)) {
                throw std::runtime_error(target.string() + ": " + error);
            }
            ++written;
        }
    }
    return written;
}

}  // namespace LevelTool
