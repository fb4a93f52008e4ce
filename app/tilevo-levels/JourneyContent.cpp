/*
 * Loads the group file of each journey table row, in table order, for play and tuning. Each result
 * keeps the JSON as authored, for writing back, next to the compiled levels and their curve
 * points. The first file that cannot be read or compiled ends the load with an exception.
 */
#include "app/tilevo-levels/JourneyContent.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/tilevo-levels/ContentFormat.h"
#include "engine/platform/JsonFile.h"

namespace LevelTool {

std::vector<JourneyGroup> LoadJourneyGroups(const std::filesystem::path& contentDir,
                                            const ContentRules& rules) {
    std::vector<JourneyGroup> groups;
    for (const JourneyRow& row : rules.journeys) {
        JourneyGroup group;
        group.journey = row.ID;
        group.file = contentDir / "Journey" / (row.LevelCfg + ".json");
        std::ifstream in(group.file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A failed open sets the stream's fail state, which is still set after the copy.
        if (!in) throw std::runtime_error("cannot read " + group.file.string());
        std::vector<std::string> problems;
        try {
            group.authored = engine::JsonFile::Parse(text.str());
            const nlohmann::json compiled = Compile(group.authored, problems);
            if (problems.empty()) {
                group.levels = compiled.at("Levels").get<std::vector<Tile::LevelData>>();
                // A level without a Curve gets 0.0, so that curve keeps one entry per level and
                // both lists can share an index.
                for (const nlohmann::json& level : compiled["Levels"])
                    group.curve.push_back(level.value("Curve", 0.0));
            }
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
        if (!problems.empty())
            throw std::runtime_error(group.file.string() + ": " + problems.front());
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace LevelTool
