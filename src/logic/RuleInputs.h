#pragma once

#include <limits>
#include <optional>
#include <vector>

namespace Tile::Logic {

// The remote settings the generators read. Values as the remote-settings records hold them;
// fill limits are in the doubled units of LogicBoard::fillCount.
class IRuleSettings {
public:
    virtual ~IRuleSettings() = default;
    virtual float diffRateClassic() const = 0;
    virtual float diffRateJourney() const = 0;
    // Of the random-rule record; roleType is empty when there is no such record.
    virtual int weightFillVal() const = 0;
    virtual int limit1FillVal() const = 0;
    virtual int limit2FillVal() const = 0;
    virtual std::optional<int> roleType() const = 0;
    virtual int afterReviveIgnoreDead() const = 0;
    // Of the best-limit record.
    virtual int bestLimitRuleType() const = 0;
};

// The game-state values the generators read, live at the time of the call.
class IGameInputs {
public:
    virtual ~IGameInputs() = default;
    virtual bool isJourneyMode() const = 0;
    // The current game has already beaten the best score.
    virtual bool getNewBestScore() const = 0;
    virtual bool useHardMode() const = 0;
};

struct ShapeGrade {
    int id = 0;
    int diff = 0;
};

// The difficulty grades of the shape table.
class IShapeGrades {
public:
    virtual ~IShapeGrades() = default;
    static constexpr int kNoGrade = std::numeric_limits<int>::min();
    // The grade of an id, or empty when the table has no row for it.
    std::optional<int> Diff(int shapeId) const {
        const int grade = Grade(shapeId);
        return grade == kNoGrade ? std::nullopt : std::optional<int>(grade);
    }
    // Diff as a plain int (kNoGrade for no row): an optional returned through a virtual call
    // is built in memory and read back whole, which stalls the offer's hottest loop.
    virtual int Grade(int shapeId) const = 0;
    // Every row, in table order.
    virtual std::vector<ShapeGrade> Rows() const = 0;
};

// What every generator is constructed with besides its random generator and board model.
struct RuleInputs {
    const IRuleSettings& settings;
    const IGameInputs& game;
    const IShapeGrades& grades;
};

}  // namespace Tile::Logic
