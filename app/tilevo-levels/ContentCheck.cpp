/*
 * Checks level groups and pictures against rules read from the assets and collects each breach as
 * a line of text that starts with a path. LoadRules builds the rules; a short-lived Checker then
 * walks a content folder or takes a single file. Each file is parsed, compiled to the resource
 * form and validated before the level or picture checks index into it. The folder run also keeps
 * level and piece counts by file stem and a mask per journey starting map, and uses them
 * afterwards for the checks that span files.
 */
#include "app/tilevo-levels/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/LevelCurve.h"
#include "app/tilevo-levels/LevelTool.h"
#include "src/data/CSV.h"
#include "src/data/TbColorBoxList.h"
#include "src/data/TbJourneyList.h"
#include "src/logic/ShapeDatas.h"
#include "src/persistence/Base64.h"

namespace LevelTool {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The level counters the HUD has room for.
constexpr int kMaxCollectKinds = 4;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What one file gives the table checks: a group's level count or a picture's piece count.
struct FileFacts {
    // Stays false for a file that failed a check, so an early return of {} marks the file as
    // present but its count as unusable.
    bool valid = false;
    int count = 0;
};

// Holds the state of one check. _rules is a reference, so the rules must outlive the checker. The
// result is moved out at the end, so each checker serves a single Run or RunFile.
class Checker {
public:
    Checker(const fs::path& contentDir, const ContentRules& rules)
        : _dir(contentDir), _rules(rules) {}

    std::vector<std::string> Run() {
        // The folders come first because CheckTable looks up _groups and _pictures, and
        // CheckUniqueMaps reads the _maps that CheckGroup fills. With empty lookups the table
        // check would report every row as having no file.
        _groups = CheckFolder("Journey", true);
        _pictures = CheckFolder("Puzzle", false);
        CheckTable();
        if (!_groups.count("default"))
            Add(_dir / "Journey", "no default group (default.json), the classic pre-filled boards");
        CheckUniqueMaps();
        return std::move(_problems);
    }

    // The rules one file can be checked against on its own; a group is a journey's when the
    // journey table names it.
    std::vector<std::string> RunFile(const fs::path& file) {
        // With no expected kind the file may be either a group or a picture. CheckGroup may fill
        // _maps here too, but the maps are not compared in this mode.
        CheckFile(file, std::nullopt);
        return std::move(_problems);
    }

private:
    void Add(const fs::path& file, const std::string& what) {
        _problems.push_back(file.string() + ": " + what);
    }

    // Keys the facts by file name without extension, the form the journey table uses: j1.json is
    // found as "j1". Subfolders are not entered. A missing folder gives an empty map and no
    // problem of its own; the table check then reports the rows that needed it.
    std::map<std::string, FileFacts> CheckFolder(const char* folder, bool groups) {
        std::map<std::string, FileFacts> facts;
        const fs::path source = _dir / folder;
        if (!fs::is_directory(source)) return facts;
        for (const auto& entry : fs::directory_iterator(source)) {
            if (entry.path().extension() != ".json") continue;
            facts[entry.path().stem().string()] =
                CheckFile(entry.path(), groups ? Kind::Group : Kind::Puzzle);
        }
        return facts;
    }

    // expected: the kind its folder holds, if it is in one.
    FileFacts CheckFile(const fs::path& file, std::optional<Kind> expected) {
        json content;
        std::vector<std::string> problems;
        try {
            content = Compile(ParseEither(ReadText(file)), problems);
        } catch (const std::exception& e) {
            Add(file, fmt::format("does not parse: {0}", e.what()));
            return {};
        }
        Kind kind{};
        // Validate sees only content that compiled without problems, as a map that failed to
        // compile may still hold its row strings. It also sets kind, which the lines below depend
        // on.
        if (problems.empty()) problems = Validate(content, kind);
        for (const auto& p : problems) Add(file, p);
        // The checks below index into the JSON without testing for keys, so anything Validate
        // refused must stop here.
        if (!problems.empty()) return {};
        if (expected && *expected != kind) {
            Add(file, *expected == Kind::Group ? "is a puzzle, not a level group"
                                               : "is a level group, not a puzzle");
            return {};
        }
        return kind == Kind::Group ? CheckGroup(file, content, IsJourneyGroup(file.stem().string()))
                                   : CheckPicture(file, content);
    }

    // The pre-filled classic boards ("default") are a group without targets.
    bool IsJourneyGroup(const std::string& name) const {
        return std::any_of(_rules.journeys.begin(), _rules.journeys.end(),
                           [&](const JourneyRow& row) { return row.LevelCfg == name; });
    }

    // Validity is judged by whether _problems grew, so a new check only has to call Add to make
    // the group's count unusable for the table. Id, Map and Type are checked in any group;
    // targets, curves and map uniqueness only in groups that a journey row names.
    FileFacts CheckGroup(const fs::path& file, const json& group, bool journey) {
        const size_t before = _problems.size();
        const json& levels = group["Levels"];
        for (size_t i = 0; i < levels.size(); ++i) {
            const json& level = levels[i];
            const std::string where = fmt::format("level {0} (Levels[{1}])", level["Id"].dump(), i);
            // Id follows position: Levels[3] must have Id 4. The comparison is between JSON
            // values, so a string Id is a mismatch and not an exception.
            if (level["Id"] != static_cast<int>(i) + 1)
                Add(file,
                    fmt::format("{0}: Id should be {1}, levels are numbered from 1", where, i + 1));
            CheckMap(file, where, level["Map"]);
            if (level.value("Type", 0) != 0 && level.value("Type", 0) != 1)
                Add(file, fmt::format("{0}: Type {1} is neither 0 (score) nor 1 (collect)", where,
                                      level["Type"].dump()));
            if (journey) {
                CheckTarget(file, where, level);
                CheckCurve(file, where, level, static_cast<int>(i) + 1);
                // Only journey maps enter, so a classic board may fill the same cells as a journey
                // level.
                _maps[MapCells(level["Map"].get<std::vector<int>>())].push_back(
                    fmt::format("{0}: {1}", file.string(), where));
            }
        }
        return {_problems.size() == before, static_cast<int>(levels.size())};
    }

    void CheckMap(const fs::path& file, const std::string& where, const json& map) {
        std::vector<int> cells;
        for (const json& v : map) cells.push_back(v.get<int>());
        for (size_t i = 0; i < cells.size(); ++i) {
            const int v = cells[i];
            if (v != 0 && !_rules.colourIds.count(v) && !_rules.itemIds.count(v))
                Add(file, fmt::format("{0}: Map[{1}] = {2} is neither empty, a colour nor an item",
                                      where, i, v));
        }
        // Cells run row by row from the top: x = 2, y = 1 is index 10. Colours and items both
        // count as filled.
        auto filled = [&](int x, int y) { return cells[static_cast<size_t>(y * 8 + x)] != 0; };
        for (int k = 0; k < kBoardSize; ++k) {
            bool row = true;
            bool column = true;
            for (int j = 0; j < kBoardSize; ++j) {
                row &= filled(j, k);
                column &= filled(k, j);
            }
            if (row) Add(file, fmt::format("{0}: row {1} is full", where, k));
            if (column) Add(file, fmt::format("{0}: column {1} is full", where, k));
        }
        for (const auto& shape : Tile::Logic::ShapeDatas::Datas()) {
            // The bounds keep the whole shape on the board: with sizeX 3, ox runs from 0 to 5.
            for (int ox = 0; ox + shape.sizeX <= kBoardSize; ++ox)
                for (int oy = 0; oy + shape.sizeY <= kBoardSize; ++oy) {
                    bool fits = true;
                    for (int x = 0; x < shape.sizeX && fits; ++x)
                        for (int y = 0; y < shape.sizeY && fits; ++y)
                            fits = !shape.HaveData(x, y) || !filled(ox + x, oy + y);
                    // One placement is enough, and this leaves the whole method, so the problem
                    // below is added only after every shape failed at every offset. A new map
                    // check must go above the shape loop.
                    if (fits) return;
                }
        }
        Add(file, fmt::format("{0}: no catalogue shape fits on the map", where));
    }

    // Type decides which half of Target counts; here any Type other than 1 is treated as a score
    // level. A missing Type or Score reads as 0 and missing Collects as an empty list.
    void CheckTarget(const fs::path& file, const std::string& where, const json& level) {
        const json& target = level["Target"];
        const json collects = target.value("Collects", json::array());
        const bool collect = level.value("Type", 0) == 1;
        if (collect && collects.empty())
            Add(file, where + ": Type 1 (collect) without a collect list");
        if (!collect && !collects.empty())
            Add(file, where + ": a collect list on a level whose Type is not 1");
        if (!collect && target.value("Score", 0) <= 0)
            Add(file, where + ": a score level needs a positive Target.Score");
        // Holds distinct ids, so a repeated item is reported as a duplicate but takes one place in
        // the HUD count: ids 5, 5, 7 make two kinds.
        std::set<int> kinds;
        for (const json& c : collects) {
            const int id = c["Id"].get<int>();
            if (!_rules.itemIds.count(id))
                Add(file, fmt::format("{0}: collect item {1} is not an item of the block "
                                      "configuration",
                                      where, id));
            if (!kinds.insert(id).second)
                Add(file, fmt::format("{0}: collect item {1} is listed twice", where, id));
            if (c["Count"].get<int64_t>() > kMaxItemCount)
                Add(file, fmt::format("{0}: collect item {1} asks for {2}; no level can be won "
                                      "with more than {3} of a kind",
                                      where, id, c["Count"].dump(), kMaxItemCount));
        }
        if (kinds.size() > kMaxCollectKinds)
            Add(file, fmt::format("{0}: {1} collect kinds; the HUD shows at most {2}", where,
                                  kinds.size(), kMaxCollectKinds));
        if (!collect && target.value("Score", 0) > kMaxTargetScore)
            Add(file, fmt::format("{0}: Target.Score {1} is above {2}, which no level reaches",
                                  where, target["Score"].dump(), kMaxTargetScore));
    }

    // The regular player's intended win rate, which tune and validate --simulate play against.
    void CheckCurve(const fs::path& file, const std::string& where, const json& level, int number) {
        const auto it = level.find("Curve");
        if (it == level.end()) {
            Add(file, where + ": no Curve (the regular player's intended win rate, 0 to 1)");
            return;
        }
        // The type test goes first because get<double> throws on a value such as a string.
        if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= 1)) {
            Add(file,
                fmt::format("{0}: Curve {1} is not a win rate from 0 to 1", where, it->dump()));
            return;
        }
        const double v = it->get<double>();
        if (v < kCurveFloor)
            Add(file, fmt::format("{0}: Curve {1} is below {2}, a wall for the regular player",
                                  where, v, kCurveFloor));
        // The ceiling is waived for the opening levels. Numbers start at 1, so level kCurveOpening
        // itself is still exempt, while the floor above holds for every level checked here.
        if (number > kCurveOpening && v > kCurveCeiling)
            Add(file, fmt::format("{0}: Curve {1} is above {2} after the first {3} levels, a "
                                  "level without challenge",
                                  where, v, kCurveCeiling, kCurveOpening));
    }

    // Each later level in a list is reported against the first, so three equal maps give two
    // problems. Clashes inside one journey count too. The order between files is that of the
    // directory iterator, which the standard leaves unspecified, so the level named as the first
    // may vary.
    void CheckUniqueMaps() {
        for (const auto& [map, levels] : _maps)
            for (size_t k = 1; k < levels.size(); ++k)
                _problems.push_back(
                    fmt::format("{0}: fills the same cells as the starting map of {1}", levels[k],
                                levels.front()));
    }

    FileFacts CheckPicture(const fs::path& file, const json& puzzle) {
        const size_t before = _problems.size();
        const int w = puzzle["sizeX"].get<int>();
        const int h = puzzle["sizeY"].get<int>();
        // A wrong size does not end the check, so colour problems show up in the same run.
        if (w != _rules.pictureWidth || h > _rules.pictureMaxHeight)
            Add(file, fmt::format("the picture is {0} x {1}; pictures are {2} wide and at most {3} "
                                  "tall",
                                  w, h, _rules.pictureWidth, _rules.pictureMaxHeight));
        const auto bytes = FrameWork::Base64::Decode(puzzle["data"].get<std::string>());
        int pieces = 0;
        for (size_t i = 0; i < bytes->size(); ++i) {
            // Goes through unsigned char, since a plain char may be signed and would turn id 200
            // into -56.
            const int v = static_cast<unsigned char>((*bytes)[i]);
            if (v == 0) continue;
            ++pieces;
            // Cells are stored row by row: with a width of 11, byte 25 is cell (3, 2).
            if (!_rules.colourBoxIds.count(v))
                Add(file, fmt::format("cell ({0}, {1}) has colour {2}, which is not in TbColorBox",
                                      static_cast<int>(i) % w, static_cast<int>(i) / w, v));
        }
        if (pieces == 0) Add(file, "the picture has no pieces");
        return {_problems.size() == before, pieces};
    }

    // Matches each table row with the facts from both folders. A row whose group or picture has no
    // file is reported and then skipped, as there is nothing to compare.
    void CheckTable() {
        const fs::path table = _rules.tableName;
        if (_rules.journeys.size() < 3)
            Add(table, "the home carousel needs at least three journeys");
        for (size_t i = 0; i < _rules.journeys.size(); ++i) {
            const JourneyRow& row = _rules.journeys[i];
            const std::string where = fmt::format("row ID {0}", row.ID);
            // The ID must match the row's place, so swapped rows are reported as well as gaps: IDs
            // 1, 3, 2 give two problems.
            if (row.ID != static_cast<int>(i) + 1)
                Add(table,
                    fmt::format("{0}: IDs run from 1 without gaps; expected {1}", where, i + 1));
            const auto group = _groups.find(row.LevelCfg);
            if (group == _groups.end()) {
                Add(table, fmt::format("{0}: LevelCfg \"{1}\" has no file in Journey/", where,
                                       row.LevelCfg));
                continue;
            }
            // An empty Puzzle is allowed: the row then has no picture to compare with.
            if (row.Puzzle.empty()) continue;
            const auto picture = _pictures.find(row.Puzzle);
            if (picture == _pictures.end()) {
                Add(table,
                    fmt::format("{0}: Puzzle \"{1}\" has no file in Puzzle/", where, row.Puzzle));
                continue;
            }
            // Counts are compared only when both files passed; a rejected file already has its own
            // problem, and its count may be 0.
            if (group->second.valid && picture->second.valid &&
                group->second.count != picture->second.count)
                Add(table, fmt::format("{0}: {1} has {2} levels but the picture {3} has {4} pieces",
                                       where, row.LevelCfg, group->second.count, row.Puzzle,
                                       picture->second.count));
        }
    }

    fs::path _dir;
    const ContentRules& _rules;
    std::vector<std::string> _problems;
    std::map<std::string, FileFacts> _groups;
    std::map<std::string, FileFacts> _pictures;
    // Each journey starting map with the levels that start from it.
    std::map<uint64_t, std::vector<std::string>> _maps;
};

}  // namespace

// The journeys keep the table's order, which CheckTable compares with their IDs. The picture
// limits are not read from the assets and stay at their defaults.
ContentRules LoadRules(const fs::path& assetsDir) {
    ContentRules rules;
    const fs::path blocks = assetsDir / "BlocksConfig.json";
    // A JSON error does not say which file it came from, so the path is put in front. A missing
    // key is caught here as well, because at() throws.
    try {
        const json config = json::parse(ReadText(blocks));
        for (const json& b : config.at("blockCfgs")) rules.colourIds.insert(b.at("Id").get<int>());
        for (const json& b : config.at("blockItems")) rules.itemIds.insert(b.at("Id").get<int>());
    } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{0}: {1}", blocks.string(), e.what()));
    }
    for (const auto& box : CsvData::CSV::Parse<CsvData::TbColorBox>(
             ReadText(assetsDir / "Data" / "TbColorBox.csv"), 0))
        rules.colourBoxIds.insert(box.ID);
    const fs::path table = assetsDir / "Data" / "TbJourney.csv";
    rules.tableName = table.string();
    for (const auto& row : CsvData::CSV::Parse<CsvData::TbJourney>(ReadText(table), 0))
        rules.journeys.push_back({row.ID, row.LevelCfg, row.Puzzle});
    return rules;
}

std::vector<std::string> CheckContent(const fs::path& contentDir, const ContentRules& rules) {
    return Checker(contentDir, rules).Run();
}

std::vector<std::string> CheckContentFile(const fs::path& file, const ContentRules& rules) {
    return Checker(file.parent_path(), rules).RunFile(file);
}

}  // namespace LevelTool
