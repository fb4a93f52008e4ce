#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/RandomRuleV1.h"
#include "src/logic/RandomRule_Base.h"
#include "src/logic/RuleInputValues.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"

namespace Tile::Logic {

// A board, its model, fixed-seed randomness, plain inputs and a captured log for generator tests.
class RuleFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 1234;

    void SetUp() override {
        engine::Log::SetSink(log);
        engine::Random::SetClockSeedOverride(true, 900);
        // A loaded machine must not cut the classification short: the budget's own tests
        // drive its clock by hand.
        LogicBoard::SetBudgetClock([]() -> int64_t { return 0; });
    }
    void TearDown() override {
        engine::Log::ResetStatics();
        engine::Random::SetClockSeedOverride(false);
        RandomRule_Base::ResetStatics();
        RandomRuleV1::ResetStatics();
        ShapeDatas::ResetStatics();
        LogicBoard::ResetStatics();
    }
    RuleInputs Inputs() { return {settings, game, grades}; }
    void Load(const BoardData& b) {
        board = b;
        model.UpdateData(board);
    }

    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    BoardData board{8};
    LogicBoard model{8};
    engine::Random random{kSeed};
    engine::Random twin{kSeed};  // replays the generator's draws
    RuleSettingsValues settings;
    GameInputValues game;
    ShapeGradeValues grades = Fixtures::GradesBySize();
};

}  // namespace Tile::Logic
