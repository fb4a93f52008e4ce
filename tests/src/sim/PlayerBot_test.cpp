/*
 * Checks how the skill number shapes the player bot, first on single moves and then over whole
 * games. On one prepared board the best move is known, so trying many seeds gives the share of
 * best moves, which is compared with a formula; full games then compare the mean scores of random,
 * player and search bots. The last test covers reading bot names from text and printing them back.
 */
#include "src/sim/PlayerBot.h"
#include "tests/src/sim/support/SimProcessTest.h"

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/TbShapeList.h"
#include "src/logic/BoardMask.h"
#include "src/logic/LogicBoard.h"
#include "src/sim/SimRunner.h"

namespace {

using namespace Tile::Sim;

// '#' marks a filled cell. Needs eight rows of eight characters, as the indexes are not checked;
// 1ull keeps the shift valid for bits above 31.
uint64_t Mask(const std::vector<std::string>& rows) {
    uint64_t m = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                m |= 1ull << Tile::Logic::BoardMask::Bit(x, y);
    return m;
}

class PlayerBotTest : public Tile::Sim::Testing::SimProcessTest {};

// Row 7 lacks one cell: the single cell (shape 1) in slot 2 completes it, the shape in slot 0
// completes nothing.
const std::vector<std::string> kOneShort = {"........", "........", "........", "........",
                                            "........", "........", "........", "#######."};
// Shape ids by slot, where 0 is an empty slot. The useful shape is last, so a bot that looks only
// at the first one cannot find the line.
const Tray kTray = {2, 0, 1};

TEST_F(PlayerBotTest, AnAttentivePlayerSeesTheWholeTrayAndACarelessOneTheFirstShape) {
    const uint64_t board = Mask(kOneShort);
    std::map<int, int> slots;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        PlayerBot attentive(1.0, seed);
        const auto m = attentive.Next(board, kTray);
        ASSERT_TRUE(m);
        EXPECT_EQ(*m, (Move{2, 7, 7})) << "the line the third shape closes, seed " << seed;
        PlayerBot careless(0.0, seed);
        ++slots[careless.Next(board, kTray)->slot];
    }
    // Skill 0 looks at the first shape that fits only, and drops it anywhere.
    EXPECT_EQ(slots, (std::map<int, int>{{0, 200}}));
}

TEST_F(PlayerBotTest, SlipsAndALimitedViewGrowAsSkillFalls) {
    const uint64_t board = Mask(kOneShort);
    auto bestShare = [&](double skill) {
        int best = 0;
        for (uint32_t seed = 0; seed < 2000; ++seed) {
            PlayerBot bot(skill, seed);
            best += bot.Next(board, kTray) == Move{2, 7, 7};
        }
        return best / 2000.0;
    };
    // The best place needs the third shape seen (skill) and no slip (1 - (1 - skill)^2).
    for (const double skill : {0.3, 0.6, 0.9}) {
        SCOPED_TRACE(skill);
        // Both conditions must hold, so their chances multiply: skill 0.6 gives 0.6 * (1 - 0.16) =
        // 0.504, 0.3 gives 0.153 and 0.9 gives 0.891. Over 2000 seeds the standard error is at
        // most about 0.011, so a tolerance of 0.035 leaves roughly three of them.
        const double expected = skill * (1 - (1 - skill) * (1 - skill));
        EXPECT_NEAR(bestShare(skill), expected, 0.035);
    }
    EXPECT_EQ(PlayerBot(0.5, 1).Next(~0ull, kTray), std::nullopt) << "nothing fits a full board";
}

TEST_F(PlayerBotTest, ReferencePlayersScoreInOrderBetweenRandomAndSearch) {
    SimRules rules;
    for (const auto& row : CsvData::TbShapeList::List())
        rules.grades.rows.push_back({row.ID, row.Diff});
    rules.maxDrops = 400;
    RunOptions options;
    options.games = 150;
    options.seed = 5;
    options.jobs = 4;
    // Captures options by reference and changes only the bot, so the bots share seed and game
    // count until games is lowered for the search bot below.
    auto meanScore = [&](BotConfig bot) {
        options.bot = bot;
        const auto games = RunGames(rules, options);
        return std::accumulate(games.begin(), games.end(), 0.0,
                               [](double s, const GameRecord& g) { return s + g.score; }) /
               static_cast<double>(games.size());
    };
    const double random = meanScore(BotKind::Random);
    const double casual = meanScore({BotKind::Player, kCasualSkill});
    const double regular = meanScore({BotKind::Player, kRegularSkill});
    const double expert = meanScore({BotKind::Player, kExpertSkill});
    // Apart by far more than the spread of a mean over 150 games.
    EXPECT_GT(casual, random * 1.5);
    EXPECT_GT(regular, casual * 1.2);
    // The factors chain: 1.5 * 1.2 * 1.1 puts the expert above 1.98 times the random mean.
    EXPECT_GT(expert, regular * 1.1);
    options.games = 20;
    EXPECT_GT(meanScore(BotKind::Search), expert);
}

TEST(BotNamesTest, PlayerSkillsAreReadFromZeroToOneAndNothingElse) {
    std::string error;
    const auto regular = ParseBot("player:0.6", error);
    ASSERT_TRUE(regular);
    EXPECT_EQ(*regular, (BotConfig{BotKind::Player, 0.6}));
    EXPECT_EQ(BotName(*regular), "player:0.6");
    for (const char* name : {"player:0", "player:1", "greedy", "search", "random"}) {
        const auto bot = ParseBot(name, error);
        ASSERT_TRUE(bot) << name;
        EXPECT_EQ(BotName(*bot), name);
    }
    // NaN needs its own case: comparisons with it are false, so a range test of the form s < 0 ||
    // s > 1 would let it pass.
    const std::pair<const char*, const char*> bad[] = {
        {"player:1.5", "skill is a number from 0 to 1, got \"1.5\""},
        {"player:-0.1", "got \"-0.1\""},
        {"player:nan", "got \"nan\""},
        {"player:", "got \"\""},
        {"player:0.5x", "got \"0.5x\""},
        {"expert", "player:SKILL (0 to 1), got \"expert\""},
    };
    for (const auto& [name, says] : bad) {
        // The string is shared by the whole loop, so an old message could otherwise satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(ParseBot(name, error)) << name;
        EXPECT_NE(error.find(says), std::string::npos) << name << ": " << error;
    }
}

}  // namespace
