/*
 * Tests the static RandomShapeRule front end, which holds the board, the inputs and the rule in
 * use. The usual order is SetInputs, Init with the board, ResetLimit, then one RandomShape call
 * per offer, and some tests leave steps out on purpose. All this state is static, so the fixture
 * sets it up and clears it around each test. The last test plays many random games and checks only
 * that the offers are usable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/RuleInputValues.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"

namespace Tile::Logic {
namespace {

class RandomShapeRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(log);
        engine::Random::SetClockSeedOverride(true, 42);
        RandomShapeRule::SetInputs(&settings, &game, &grades);
    }
    // The statics hold pointers to settings, game and grades, which die with the fixture. Clearing
    // them keeps later tests from reaching freed objects or inheriting seeds, clocks and counters.
    void TearDown() override {
        RandomShapeRule::ResetStatics();
        RandomRule_Base::ResetStatics();
        RandomRuleV1::ResetStatics();
        LogicBoard::ResetStatics();
        ShapeDatas::ResetStatics();
        engine::Random::SetClockSeedOverride(false);
        engine::Log::ResetStatics();
    }
    // Accepts three or more ids, each of which must exist in the catalogue; Get returns null for
    // an unknown one.
    static bool ValidOffer(const std::vector<int>& offer) {
        if (offer.size() < 3) return false;
        for (int id : offer)
            if (!ShapeDatas::Get(id)) return false;
        return true;
    }

    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    RuleSettingsValues settings;
    GameInputValues game;
    ShapeGradeValues grades = Fixtures::GradesBySize();
    BoardData board{8};
};

TEST_F(RandomShapeRuleTest, CallsBeforeInitAreSafe) {
    // Without Init the call still gives a usable offer and only logs an error.
    EXPECT_TRUE(ValidOffer(RandomShapeRule::RandomShape(0, 0)));
    RandomShapeRule::ResetLimit(1.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "RandomShape before Init"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ResetLimit before Init"));
}

TEST_F(RandomShapeRuleTest, GradePoolsFirstThenTheLevelledGenerator) {
    RandomShapeRule::Init(board);
    EXPECT_NE(dynamic_cast<RandomRuleNew*>(RandomShapeRule::activeRule()), nullptr);
    settings.diffRateClassicValue = 0;
    RandomShapeRule::ResetLimit(2.0f);
    // ResetLimit replaces the rule that Init made, so the pointer is fetched again after it. One
    // taken earlier must not be kept.
    auto* v1ex = dynamic_cast<RandomRuleV1Ex*>(RandomShapeRule::activeRule());
    ASSERT_NE(v1ex, nullptr);
    EXPECT_EQ(v1ex->limitScore1(), 2000);
    EXPECT_EQ(v1ex->limitScore4(), 8000);
}

TEST_F(RandomShapeRuleTest, EveryOfferRecountsTheBoard) {
    RandomShapeRule::Init(board);
    RandomShapeRule::RandomShape(0, 0);
    EXPECT_EQ(RandomShapeRule::logicBoard()->fillCount(), 0);
    // The board is edited directly after Init and the next offer counts it: two cells, each
    // counted twice, give 4. Init therefore refers to the caller's board, which has to outlive its
    // use.
    board.Data(3, 3) = 9;
    board.Data(4, 3) = 9;
    RandomShapeRule::RandomShape(0, 0);
    EXPECT_EQ(RandomShapeRule::logicBoard()->fillCount(), 4);
}

TEST_F(RandomShapeRuleTest, ReviveSetsTheSkipCount) {
    RandomShapeRule::OnRevive();
    EXPECT_EQ(RandomRule_Base::_ignoreDeadNum, 5);
    settings.afterReviveIgnoreDeadValue = 2;
    // The count is replaced and not added to: 5 becomes 2, not 7.
    RandomShapeRule::OnRevive();
    EXPECT_EQ(RandomRule_Base::_ignoreDeadNum, 2);
}

TEST_F(RandomShapeRuleTest, FixedClockSeedRepeatsAGame) {
    engine::Random boards(5);
    const BoardData start = Fixtures::BoardWithFill(boards, 20);
    std::vector<std::vector<int>> runs[2];
    for (auto& run : runs) {
        // Sets the seed again so that the second run starts from the same point as the first. Init
        // and ResetLimit then follow in the same order, as both runs must make the same draws.
        engine::Random::SetClockSeedOverride(true, 42);
        board = start;
        RandomShapeRule::Init(board);
        RandomShapeRule::ResetLimit(1.0f);
        for (int score : {0, 1200, 2400, 3600, 4800})
            run.push_back(RandomShapeRule::RandomShape(score, 0));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(RandomShapeRuleTest, MissingSourcesFallBackToDefaults) {
    RandomShapeRule::SetInputs(nullptr, nullptr, nullptr);
    RandomShapeRule::Init(board);
    // With null sources the rule works on default values, and Init logs a warning.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Input sources missing"));
    RandomShapeRule::ResetLimit(1.0f);
    EXPECT_TRUE(ValidOffer(RandomShapeRule::RandomShape(500, 0)));
}

int64_t g_slowNow = 0;
// Every reading jumps 6,000,000 ahead, as if much time had passed between two readings. It is
// passed as a plain function pointer, so its state has to be global.
int64_t SlowClock() {
    return g_slowNow += 6'000'000;
}

TEST_F(RandomShapeRuleTest, LongRandomisedPlayAlwaysOffersThreeCatalogueIds) {
    // The fixed seed makes a failure repeatable from the game and turn in its message. Adding or
    // removing a draw below changes all games after it.
    engine::Random rng(2024);
    RandomShapeRule::Init(board);
    int offers = 0;
    for (int game_ = 0; game_ < 400; ++game_) {
        // Gives -1 to 4, where -1 stands for no stored role.
        const int role = rng.Range(-1, 5);
        settings.roleTypeValue = role < 0 ? std::nullopt : std::optional<int>(role);
        settings.bestLimitRuleTypeValue = rng.Range(0, 2);
        settings.diffRateClassicValue = rng.Range(-1.0f, 2.0f);
        settings.diffRateJourneyValue = rng.Range(-1.0f, 2.0f);
        settings.limit1FillValValue = rng.Range(0, 80);
        settings.limit2FillValValue = rng.Range(0, 80);
        settings.weightFillValValue = rng.Range(0, 80);
        settings.afterReviveIgnoreDeadValue = rng.Range(0, 6);
        game.journey = rng.Range(0, 4) == 0;
        game.hardMode = rng.Range(0, 3) == 0;
        game.newBestScore = false;
        LogicBoard::SetBudgetClock(rng.Range(0, 5) == 0 ? &SlowClock : nullptr);
        if (rng.Range(0, 50) == 0) RandomShapeRule::Init(board);
        // About one game in ten skips the reset and goes on with the limits of the game before.
        if (rng.Range(0, 10) != 0) RandomShapeRule::ResetLimit(rng.Range(0.2f, 3.0f));
        int score = 0;
        for (int turn = 0; turn < 50; ++turn) {
            // The fill runs from 0 to 64, so both empty and completely full boards occur.
            board = rng.Range(0, 3) == 0 ? Fixtures::BoardWithFill(rng, rng.Range(0, 65))
                                         : Fixtures::RandomBoard(rng);
            score += rng.Range(0, 400);
            if (rng.Range(0, 8) == 0) game.newBestScore = true;
            if (rng.Range(0, 15) == 0) RandomShapeRule::OnRevive();
            const std::vector<int> offer = RandomShapeRule::RandomShape(score, rng.Range(0, 5));
            ASSERT_TRUE(ValidOffer(offer)) << "game " << game_ << " turn " << turn;
            ++offers;
        }
    }
    EXPECT_EQ(offers, 400 * 50);
}

}  // namespace
}  // namespace Tile::Logic
