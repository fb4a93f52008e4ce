/*
 * Owns two shape generators that share one random generator and one board model, and sends each
 * offer request to whichever is current. SetInputs has to come before Init, because Init hands the
 * input sources to both generators. Init leaves RandomRuleNew current, and ResetLimit switches to
 * RandomRuleV1Ex until the next Init. Before each offer the model is refreshed from the game's
 * board, so callers only have to keep that board up to date. All of this state is per thread, so
 * each thread needs its own Init.
 */
#include "src/logic/RandomShapeRule.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/logic/RuleInputValues.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

namespace {

// RuleInputs holds references, so the fallback values need static storage to outlive the Inputs
// call that binds them.
const RuleSettingsValues kDefaultSettings;
const GameInputValues kDefaultGame;
const ShapeGradeValues kNoGrades;

}  // namespace

thread_local const IRuleSettings* RandomShapeRule::_settings = nullptr;
thread_local const IGameInputs* RandomShapeRule::_game = nullptr;
thread_local const IShapeGrades* RandomShapeRule::_grades = nullptr;
thread_local std::unique_ptr<engine::Random> RandomShapeRule::_random;
// Not owned: the board given to Init has to stay alive for as long as offers are requested.
thread_local BoardData* RandomShapeRule::_boardData = nullptr;
thread_local std::unique_ptr<LogicBoard> RandomShapeRule::_logicBoard;
thread_local std::unique_ptr<RandomRuleV1Ex> RandomShapeRule::_randomRuleV1Ex;
thread_local std::unique_ptr<RandomRuleNew> RandomShapeRule::_randomRuleNew;
// Points at one of the two generators above without owning it; null means Init has not run on this
// thread.
thread_local RandomRule_Base* RandomShapeRule::_randomRule = nullptr;

void RandomShapeRule::SetInputs(const IRuleSettings* settings, const IGameInputs* game,
                                const IShapeGrades* grades) {
    _settings = settings;
    _game = game;
    _grades = grades;
}

// Each source falls back on its own, so a missing grade table does not discard the settings or
// game state that were supplied.
RuleInputs RandomShapeRule::Inputs() {
    if (!_settings || !_game || !_grades)
        engine::Log::Warning("[RandomShapeRule] Input sources missing; using built-in defaults");
    return RuleInputs{_settings ? *_settings : kDefaultSettings, _game ? *_game : kDefaultGame,
                      _grades ? *_grades : kNoGrades};
}

void RandomShapeRule::Init(BoardData& boardData) {
    // The generators refer to the generator and the board model, so they go first.
    _randomRule = nullptr;
    _randomRuleNew.reset();
    _randomRuleV1Ex.reset();
    _random = std::make_unique<engine::Random>();
    _boardData = &boardData;
    _logicBoard = std::make_unique<LogicBoard>(boardData.boardSize());
    const RuleInputs inputs = Inputs();
    _randomRuleV1Ex = std::make_unique<RandomRuleV1Ex>(*_random, *_logicBoard, inputs);
    _randomRuleNew = std::make_unique<RandomRuleNew>(*_random, *_logicBoard, inputs);
    _randomRule = _randomRuleNew.get();
}

void RandomShapeRule::ResetLimit(float rate) {
    if (!_randomRuleV1Ex) {
        engine::Log::Error("[RandomShapeRule] ResetLimit before Init");
        return;
    }
    // The switch comes first, so the rate goes to the generator that will serve the following
    // offers.
    _randomRule = _randomRuleV1Ex.get();
    _randomRule->ResetLimit(rate);
}

std::vector<int> RandomShapeRule::RandomShape(int score, int combo) {
    if (!_randomRule) {
        engine::Log::Error("[RandomShapeRule] RandomShape before Init");
        engine::Random& random = engine::Random::Shared();
        const std::vector<int>& pool = ShapeDatas::RandomNormal;
        std::vector<int> shapes;
        // Three independent draws, so an id can repeat. The pool size is passed as an exclusive
        // upper bound: 33 ids give indexes 0 to 32.
        for (int i = 0; i < 3; ++i)
            shapes.push_back(pool[random.Range(0, static_cast<int>(pool.size()))]);
        return shapes;
    }
    _logicBoard->UpdateData(*_boardData);
    return _randomRule->RandomShape(score, combo);
}

void RandomShapeRule::OnRevive() {
    const IRuleSettings& settings = _settings ? *_settings : kDefaultSettings;
    // A static of the base class, so it applies whichever generator is current and needs no Init.
    // With no settings attached the value is 5.
    RandomRule_Base::_ignoreDeadNum = settings.afterReviveIgnoreDead();
}

void RandomShapeRule::ResetStatics() {
    _randomRule = nullptr;
    _randomRuleNew.reset();
    _randomRuleV1Ex.reset();
    _logicBoard.reset();
    _random.reset();
    _boardData = nullptr;
    _settings = nullptr;
    _game = nullptr;
    _grades = nullptr;
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::RandomShapeRule);
