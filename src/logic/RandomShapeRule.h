#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "src/logic/BoardData.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/RandomRuleNew.h"
#include "src/logic/RandomRuleV1Ex.h"
#include "src/logic/RuleInputs.h"

namespace Tile::Logic {

// The static facade through which the game asks for offers. Its state belongs to the calling
// thread: the game uses it on the main thread, the simulator once per worker thread.
class RandomShapeRule {
public:
    // The sources of settings, game state and shape grades; nullptr keeps the built-in defaults.
    // Takes effect at the next Init.
    static void SetInputs(const IRuleSettings* settings, const IGameInputs* game,
                          const IShapeGrades* grades);

    static void Init(BoardData& boardData);
    static void ResetLimit(float rate);
    // At least three shape ids; the tray uses the first three.
    static std::vector<int> RandomShape(int score, int combo);
    static void OnRevive();

    static RandomRule_Base* activeRule() { return _randomRule; }
    static LogicBoard* logicBoard() { return _logicBoard.get(); }

    static void ResetStatics();

private:
    static RuleInputs Inputs();

    static thread_local const IRuleSettings* _settings;
    static thread_local const IGameInputs* _game;
    static thread_local const IShapeGrades* _grades;
    static thread_local std::unique_ptr<engine::Random> _random;
    static thread_local BoardData* _boardData;
    static thread_local std::unique_ptr<LogicBoard> _logicBoard;
    static thread_local std::unique_ptr<RandomRuleV1Ex> _randomRuleV1Ex;
    static thread_local std::unique_ptr<RandomRuleNew> _randomRuleNew;
    static thread_local RandomRule_Base* _randomRule;
};

}  // namespace Tile::Logic
