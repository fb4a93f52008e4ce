#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/data/TbShapeList.h"
#include "src/logic/BoardMask.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "src/rules/LineRules.h"
#include "src/sim/BitBoard.h"
#include "src/sim/BoardEval.h"
#include "src/sim/GreedyBot.h"
#include "src/sim/RandomBot.h"
#include "src/sim/SearchBot.h"
#include "src/sim/SimGame.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"
#include "src/sim/SimTally.h"
#include "tests/src/sim/support/SimProcessTest.h"

namespace {

using namespace Tile::Sim;
using Tile::Logic::ShapeDatas;

// A board from eight row strings, '#' filled.
uint64_t Mask(const char* rows[8]) {
    uint64_t m = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] == '#') m |= 1ull << Tile::Logic::BoardMask::Bit(x, y);
    return m;
}

uint64_t RandomMask(engine::Random& random, int fillPercent) {
    uint64_t m = 0;
    for (int bit = 0; bit < 64; ++bit)
        if (random.Range(0, 100) < fillPercent) m |= 1ull << bit;
    return m;
}

class SimTest : public Tile::Sim::Testing::SimProcessTest {
protected:
    static SimRules Rules() {
        SimRules rules;
        for (const auto& row : CsvData::TbShapeList::List())
            rules.grades.rows.push_back({row.ID, row.Diff});
        return rules;
    }
};

TEST_F(SimTest, EvaluationCountsHolesAndTheEmptyAreasPerimeter) {
    const char* empty[8] = {"........", "........", "........", "........",
                            "........", "........", "........", "........"};
    const char* hole[8] = {"###.....", "#.#.....", "###.....", "........",
                           "........", "........", "........", "........"};
    const BoardEval e = BoardEval::Of(Mask(empty), 0);
    EXPECT_EQ(e.holes, 0);
    EXPECT_EQ(e.fragmentation, 32);  // the wall all round
    const BoardEval h = BoardEval::Of(Mask(hole), 0);
    EXPECT_EQ(h.holes, 1);
    // The hole's 4 sides, the wall less the 3 + 3 sides the block takes, and the block's 6
    // outer sides.
    EXPECT_EQ(h.fragmentation, 4 + 32 - 6 + 6);
    EXPECT_TRUE(BoardEval::Of(Mask(empty), 1) > e) << "lines first";
    EXPECT_TRUE(e > h) << "then holes";
    // Decided by the first value, 1 against 0, in spite of the 5 in the second. The extra
    // parentheses keep the macro from splitting its argument at the commas in the braces.
    EXPECT_TRUE((BoardEval{1, 0, 0, 10} > BoardEval{0, 5, 0, 0})) << "placed shapes before all";
}

TEST_F(SimTest, BotLineClearAgreesWithTheRules) {
    engine::Random random(3);
    for (int i = 0; i < 5000; ++i) {
        // Fill runs from 60 to 99 percent, so complete lines are common: a given row is full with
        // a chance of about 0.6^8, or 2 percent, at the low end and 0.99^8, or 92 percent, at the
        // high end.
        const uint64_t filled = RandomMask(random, 60 + i % 40);
        const auto full = Tile::Rules::LineRules::Find(filled, 8);
        const BitBoard::Lines lines = BitBoard::FullLines(filled);
        ASSERT_EQ(lines.count, full.Count()) << std::hex << filled;
        uint64_t cells = 0;
        for (int y : full.rows)
            for (int x = 0; x < 8; ++x) cells |= 1ull << Tile::Logic::BoardMask::Bit(x, y);
        // A column is eight neighbouring bits: x = 2 covers bits 16 to 23. Where a full row and a
        // full column cross, the cell is set twice, which the OR leaves unchanged.
        for (int x : full.cols) cells |= 0xFFull << (x * 8);
        ASSERT_EQ(lines.cells, cells) << std::hex << filled;
    }
}

TEST_F(SimTest, GreedyTakesTheClearAndSkipsShapesThatDoNotFit) {
    // Row 7 lacks its last two cells; shape 2 is the horizontal pair in the catalogue.
    const char* rows[8] = {"########", "########", "########", "########",
                           "########", "########", "########", "######.."};
    const char* open[8] = {"........", "........", "........", "........",
                           "........", "........", "........", "######.."};
    const auto* pair = ShapeDatas::Get(2);
    ASSERT_TRUE(pair);
    // Confirms that shape 2 is two wide and one high; the moves expected below rest on that.
    ASSERT_EQ(pair->sizeX, 2);
    ASSERT_EQ(pair->sizeY, 1);
    GreedyBot greedy;
    // Slot 0 holds a shape too big for any gap: the bot moves on to slot 1.
    const std::optional<Move> m = greedy.Next(Mask(rows), {9, 2, 0});
    ASSERT_TRUE(m);
    // Only (6,7) and (7,7) are free, and the pair covers both when placed at x = 6.
    EXPECT_EQ(*m, (Move{1, 6, 7}));
    const char* full[8] = {"########", "########", "########", "########",
                           "########", "########", "########", "#######."};
    EXPECT_FALSE(greedy.Next(Mask(full), {2, 2, 0})) << "nothing fits";
    // On the open board the pair completes row 7 rather than land anywhere else.
    EXPECT_EQ(*greedy.Next(Mask(open), {2, 0, 0}), (Move{0, 6, 7}));
}

// Plays a bot's moves on a tray until it stops; the evaluation of the end state.
BoardEval Play(Bot& bot, uint64_t filled, Tray tray) {
    int placed = 0;
    int lines = 0;
    // Each move empties its slot, so the loop ends once the bot finds no further move. The tray is
    // a copy, and the caller can give the same one to the next bot.
    while (const std::optional<Move> m = bot.Next(filled, tray)) {
        const auto* shape = ShapeDatas::Get(tray[m->slot]);
        const int anchor = Tile::Logic::BoardMask::Bit(m->x, m->y);
        // Fits gives a mask with a bit for each anchor where the shape can go; the shift brings
        // the bit for this move to the lowest place. An ASSERT cannot be used here, since the
        // function returns a value.
        EXPECT_TRUE(BitBoard::Fits(*shape, filled) >> anchor & 1) << "an illegal move";
        const BitBoard::Lines full = BitBoard::FullLines(filled | BitBoard::Cells(*shape, anchor));
        // Completed rows and columns are found first and then cleared together, so one shape can
        // finish a row and a column that share a cell.
        filled = (filled | BitBoard::Cells(*shape, anchor)) & ~full.cells;
        lines += full.count;
        tray[m->slot] = 0;
        ++placed;
    }
    return BoardEval::Of(filled, lines, placed);
}

TEST_F(SimTest, SearchEndsAtLeastAsWellAsGreedyOnEveryTray) {
    engine::Random random(11);
    int better = 0;
    for (int i = 0; i < 300; ++i) {
        const uint64_t filled = RandomMask(random, 25 + i % 30) & ~BitBoard::FullLines(0).cells;
        const Tray tray = {random.Range(1, 42), random.Range(1, 42), random.Range(1, 42)};
        GreedyBot greedy;
        SearchBot search;
        const BoardEval g = Play(greedy, filled, tray);
        const BoardEval s = Play(search, filled, tray);
        // Ties are allowed; only a better end for greedy is a failure.
        ASSERT_FALSE(g > s) << "board " << std::hex << filled;
        better += s > g;
    }
    // Without this, a search that merely copied greedy would pass.
    EXPECT_GT(better, 0) << "search never found anything greedy missed";
}

// Four free cells that are alike under the board's symmetries: a one-cell shape in any of them
// leaves an equally good board, and both bots take the first place in column order.
TEST_F(SimTest, BotsBreakTiesByTheFirstPlaceInColumnOrder) {
    const char* rows[8] = {"########", "#.####.#", "########", "########",
                           "########", "########", "#.####.#", "########"};
    const uint64_t filled = Mask(rows);
    const BoardEval first = BoardEval::Of(filled | 1ull << Tile::Logic::BoardMask::Bit(1, 1), 0);
    for (const auto& [x, y] : {std::pair{1, 6}, {6, 1}, {6, 6}}) {
        const BoardEval other =
            BoardEval::Of(filled | 1ull << Tile::Logic::BoardMask::Bit(x, y), 0);
        ASSERT_FALSE(first > other || other > first) << "the fixture's places must tie";
    }
    GreedyBot greedy;
    EXPECT_EQ(greedy.Next(filled, {1, 0, 0}), (Move{0, 1, 1}));
    SearchBot search;
    EXPECT_EQ(search.Next(filled, {1, 0, 0}), (Move{0, 1, 1}));
    // Between slots the earlier one wins a tie too: the same shape in slots 1 and 2.
    SearchBot again;
    EXPECT_EQ(again.Next(filled, {0, 1, 1}), (Move{1, 1, 1}));
}

TEST_F(SimTest, RandomBotPicksEveryLegalMoveAlike) {
    const char* rows[8] = {"########", "########", "########", "####..##",
                           "########", "########", "########", "####...#"};
    RandomBot bot(5);
    std::map<std::tuple<int, int, int>, int> seen;
    for (int i = 0; i < 3000; ++i) {
        const std::optional<Move> m = bot.Next(Mask(rows), {1, 0, 1});
        ASSERT_TRUE(m);
        ++seen[{m->slot, m->x, m->y}];
    }
    // Shape 1 is one cell: 5 free cells in each of slots 0 and 2.
    ASSERT_EQ(seen.size(), 10u);
    // 3000 draws over 10 moves give 300 each. The standard deviation is sqrt(3000 * 0.1 * 0.9),
    // about 16, so 90 leaves more than five deviations.
    for (const auto& [move, count] : seen) EXPECT_NEAR(count, 300, 90);
}

TEST_F(SimTest, GamesRepeatForAnyNumberOfThreads) {
    const SimRules rules = Rules();
    RunOptions options;
    options.games = 40;
    options.seed = 9;
    options.keepTrace = true;
    for (const BotConfig& bot : {BotConfig(BotKind::Random), BotConfig(BotKind::Greedy),
                                 BotConfig(BotKind::Player, kRegularSkill)}) {
        options.bot = bot;
        options.jobs = 1;
        const std::vector<GameRecord> one = RunGames(rules, options);
        ASSERT_EQ(one.size(), 40u);
        std::set<uint32_t> seeds;
        for (const GameRecord& g : one) seeds.insert(g.seed);
        EXPECT_EQ(seeds.size(), one.size()) << "every game has a seed of its own";
        // 64 threads for 40 games: more workers than games.
        for (const int jobs : {2, 7, 15, 64}) {
            options.jobs = jobs;
            const std::vector<GameRecord> other = RunGames(rules, options);
            ASSERT_EQ(other.size(), one.size());
            for (size_t i = 0; i < one.size(); ++i)
                EXPECT_TRUE(one[i] == other[i])
                    << BotName(bot) << ", " << jobs << " threads, game " << i;
        }
    }
    EXPECT_NE(GameSeed(1, 0), GameSeed(2, 0));
}

// A run that starts at game k plays the very games k, k+1, ... of a run from game 0: the
// seeds come from the index of the game, not from its place in this run.
TEST_F(SimTest, AFirstGameOffsetPlaysTheSameGamesAsALongerRun) {
    const SimRules rules = Rules();
    RunOptions options;
    options.games = 10;
    options.seed = 21;
    options.keepTrace = true;
    const std::vector<GameRecord> whole = RunGames(rules, options);
    options.firstGame = 4;
    options.games = 6;
    options.jobs = 3;
    const std::vector<GameRecord> tail = RunGames(rules, options);
    ASSERT_EQ(tail.size(), 6u);
    for (size_t i = 0; i < tail.size(); ++i) {
        EXPECT_EQ(tail[i].seed, GameSeed(21, static_cast<int>(i) + 4));
        EXPECT_TRUE(tail[i] == whole[i + 4]) << "game " << i + 4;
    }
}

TEST_F(SimTest, ProgressClimbsToTheTotal) {
    RunOptions options;
    options.games = 30;
    options.jobs = 3;
    std::vector<int> seen;
    // The vector has no lock, so this relies on progress calls that do not overlap, although the
    // games are spread over three jobs.
    options.progress = [&](int done, int total) {
        EXPECT_EQ(total, 30);
        seen.push_back(done);
    };
    RunGames(Rules(), options);
    ASSERT_FALSE(seen.empty());
    // is_sorted accepts repeated values, so the count may stand still but not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_EQ(seen.back(), 30);
}

TEST_F(SimTest, RevivesStopAtTheLimitAndTheCapStopsAGame) {
    SimRules rules = Rules();
    for (int limit : {0, 1, 3}) {
        rules.reviveLimit = limit;
        // Zero means no limit for both settings, so the round without a revive limit needs the cap
        // to end.
        rules.maxDrops = limit == 0 ? 150 : 0;
        auto bot = MakeBot(BotKind::Random, 1);
        const GameRecord g = PlayGame(rules, 77, *bot);
        if (limit == 0) {
            // Without a limit only the cap ends the game.
            EXPECT_TRUE(g.capped);
            EXPECT_EQ(g.drops, 150);
            EXPECT_GT(g.revives, 0);
        } else {
            EXPECT_FALSE(g.capped);
            EXPECT_EQ(g.revives, limit);
        }
        EXPECT_GE(g.score, g.drops) << "a point a cell at least";
    }
}

TEST_F(SimTest, PhaseComesFromThePlayer) {
    SimRules rules = Rules();
    struct Case {
        SimPlayer player;
        Phase phase;
    };
    // The players below are copies of this one with a few fields changed, so each case shows which
    // fields move the phase.
    SimPlayer normal;
    normal.allPlayCount = 10;
    normal.continuousLoginDays = 1;
    SimPlayer easy = normal;
    easy.ClassicEasyNum = 1;
    easy.BestScore = 6000;
    SimPlayer hard = normal;
    hard.isHardMode = true;
    hard.ClassicCount = 5;
    SimPlayer lapsed = hard;
    lapsed.continuousLoginDays = 0;  // a break in logins resets the hard mode
    const Case cases[] = {{SimPlayer{}, Phase::Novice},
                          {normal, Phase::Normal},
                          {easy, Phase::Easy},
                          {hard, Phase::Hard},
                          {lapsed, Phase::Normal}};
    for (const Case& c : cases) {
        rules.player = c.player;
        rules.maxDrops = 3;
        auto bot = MakeBot(BotKind::Greedy, 1);
        EXPECT_EQ(PlayGame(rules, 5, *bot).phase, c.phase) << PhaseName(c.phase);
    }
}

TEST_F(SimTest, ExperiencedPlayersStartOnAPrefilledBoard) {
    SimRules rules = Rules();
    rules.defaultBoards.assign(2, SimLevel{});
    for (size_t b = 0; b < 2; ++b) {
        rules.defaultBoards[b].id = 7 + static_cast<int>(b);
        rules.defaultBoards[b].map.assign(64, 0);
    }
    // Fills the first 56 cells except indices 0, 7, 14 and so on up to 49. Each row of eight among
    // them keeps a gap, and the last row stays empty, so no line is complete at the start.
    for (int i = 0; i < 56; ++i) rules.defaultBoards[1].map[static_cast<size_t>(i)] = i % 7 ? 2 : 0;
    rules.player.ClassicCount = 3;
    rules.player.BestScore = 3000;
    rules.maxDrops = 1;
    std::set<int> boards;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        auto bot = MakeBot(BotKind::Greedy, 1);
        boards.insert(PlayGame(rules, seed, *bot).startBoard);
    }
    EXPECT_EQ(boards, (std::set<int>{7, 8}));
    rules.player.ClassicCount = 2;
    auto bot = MakeBot(BotKind::Greedy, 1);
    // With one classic game fewer than above no prefilled board is used, which is recorded as 0.
    EXPECT_EQ(PlayGame(rules, 1, *bot).startBoard, 0);
}

TEST_F(SimTest, DistributionPercentiles) {
    const Distribution d = Distribution::Of({10, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_DOUBLE_EQ(d.mean, 5.5);
    EXPECT_DOUBLE_EQ(d.median, 5.5);
    // Percentiles interpolate between sorted values: p10 sits at 0.1 * 9 = 0.9, between 1 and 2,
    // giving 1.9, and p90 at 8.1, giving 9.1.
    EXPECT_NEAR(d.p10, 1.9, 1e-9);
    EXPECT_NEAR(d.p90, 9.1, 1e-9);
    EXPECT_DOUBLE_EQ(d.max, 10);
    EXPECT_DOUBLE_EQ(Distribution::Of({}).max, 0);
    EXPECT_DOUBLE_EQ(Distribution::Of({4}).p10, 4);
}

TEST_F(SimTest, SummaryTotalsTheGames) {
    std::vector<GameRecord> games(3);
    games[0].score = 100;
    games[0].drops = 40;
    games[0].offers = 3;
    games[0].offersByBand = {2, 1, 0, 0, 0};
    games[0].deadByBand = {0, 1, 0, 0, 0};
    games[0].phase = Phase::Hard;
    games[1].score = 300;
    games[1].drops = 10;
    games[1].offers = 1;
    games[1].offersByBand = {0, 0, 0, 0, 1};
    games[1].deadByBand = {0, 0, 0, 0, 1};
    games[1].revives = 2;
    games[1].unplaceableByBand = {0, 0, 0, 0, 1};
    games[1].capped = true;
    games[1].phase = Phase::Novice;
    games[2].score = 200;
    games[2].drops = 25;
    SimTally tally;
    for (const GameRecord& g : games) tally.AddGame(g);
    tally.AddDeadEnd(30);
    tally.AddDeadEnd(40);
    const auto s = Summarize(tally);
    EXPECT_EQ(s["games"], 3);
    EXPECT_EQ(s["score"]["mean"], 200.0);
    EXPECT_EQ(s["score"]["median"], 200.0);
    EXPECT_EQ(s["score"]["p10"], 120.0);
    EXPECT_EQ(s["score"]["p90"], 280.0);
    EXPECT_EQ(s["score"]["max"], 300.0);
    EXPECT_NEAR(s["score"]["sd"].get<double>(), 100.0, 0.01)
        << "the sample standard deviation of 100, 300 and 200";
    EXPECT_EQ(s["drops"]["median"], 25.0);
    EXPECT_EQ(s["drops"]["max"], 40.0);
    EXPECT_EQ(s["revives_used"], 2);
    EXPECT_EQ(s["capped_games"], 1);
    EXPECT_EQ(s["offers"], 4);
    EXPECT_EQ(
        s["offer_share_by_band"],
        (nlohmann::ordered_json{{"0", 0.5}, {"1", 0.25}, {"2", 0.0}, {"3", 0.0}, {"4", 0.25}}));
    EXPECT_EQ(s["offer_share_by_phase"]["hard"], 0.75);
    EXPECT_EQ(s["unplaceable_offers_by_band"]["4"], 1);
    EXPECT_EQ(s["dead_end_filled_cells"]["mean"], 35.0);
    EXPECT_NEAR(s["per_game"]["revives"]["mean"].get<double>(), 2.0 / 3.0, 1e-3);
    EXPECT_NEAR(s["per_game"]["offers"]["sd"].get<double>(), 1.5275, 1e-3);
    EXPECT_EQ(s["offer_share_by_phase"]["novice"], 0.25);
    EXPECT_EQ(s["offer_share_by_phase"]["normal"], 0.0);
    EXPECT_EQ(s["games_by_phase"],
              (nlohmann::ordered_json{{"novice", 1}, {"normal", 1}, {"easy", 0}, {"hard", 1}}));
    EXPECT_EQ(s["dead_offers_by_band"],
              (nlohmann::ordered_json{{"0", 0}, {"1", 1}, {"2", 0}, {"3", 0}, {"4", 1}}));
    // No games: zeros, not a division by zero.
    const auto none = Summarize(SimTally{});
    EXPECT_EQ(none["games"], 0);
    EXPECT_EQ(none["offer_share_by_band"]["0"], 0.0);
}

// A level's result counts every game, and its drops to a win only the won ones.
TEST_F(SimTest, LevelSummaryCountsOnlyWonGamesDrops) {
    std::vector<GameRecord> games(4);
    games[0].won = true;
    games[0].drops = 12;
    games[1].drops = 90;
    games[2].won = true;
    games[2].drops = 20;
    games[3].drops = 70;
    const LevelResult r = SummarizeLevel(games);
    EXPECT_EQ(r.games, 4);
    EXPECT_EQ(r.wins, 2);
    EXPECT_DOUBLE_EQ(r.winRate, 0.5);
    EXPECT_DOUBLE_EQ(r.dropsToWin.mean, 16);
    EXPECT_DOUBLE_EQ(r.dropsToWin.max, 20);
    EXPECT_DOUBLE_EQ(SummarizeLevel({}).winRate, 0);
}

// A level with 64 empty cells and neither a score nor items to reach; the test adds the target it
// needs.
SimLevel EmptyLevel() {
    return {1, std::vector<int>(64, 0), 0, {}, false};
}

TEST_F(SimTest, JourneyLevelsAreWonByTheirTargets) {
    SimRules rules = Rules();
    rules.maxDrops = 400;
    // Works on the shared rules by reference: each call replaces the level, while the game seed
    // stays at 21 and the bot's at 3.
    auto play = [&rules](SimLevel level, BotKind kind = BotKind::Greedy) {
        rules.journeyLevel = std::move(level);
        auto bot = MakeBot(kind, 3);
        return PlayGame(rules, 21, *bot);
    };

    SimLevel score = EmptyLevel();
    score.targetScore = 150;
    const GameRecord won = play(score);
    EXPECT_TRUE(won.won);
    EXPECT_GE(won.score, 150);
    // One drop is taken to add less than 300 points, so a score from 150 to 449 means the game
    // stopped in time.
    EXPECT_LT(won.score, 150 + 300) << "the game stops at the drop that reaches the target";
    EXPECT_NE(won.phase, Phase::Easy) << "journeys have no easy phase";

    // Items ride on the offered shapes; clearing them meets the target.
    SimLevel collect = EmptyLevel();
    collect.collects = {{101, 3}, {103, 2}};
    collect.itemsOnShapes = true;
    EXPECT_TRUE(play(collect).won);

    // Without items on shapes only the map's own items can be collected: one on row 0 here,
    // while the target asks for two.
    SimLevel scarce = EmptyLevel();
    scarce.map[3] = 101;
    scarce.collects = {{101, 2}};
    const GameRecord lost = play(scarce);
    EXPECT_FALSE(lost.won);
    // A lost journey ends in one of two ways: the cap of 400 drops or the last revive used.
    EXPECT_TRUE(lost.capped || lost.revives == rules.reviveLimit);
    scarce.collects = {{101, 1}};
    // Same map and seeds, but the single item now meets the target, so the loss above came from
    // the count.
    EXPECT_TRUE(play(scarce).won);
}

// Drops the first tray's shapes where they close no line, except the one at `closeAt` (the
// first shape that can) which fills the last cell of row 7; then plays greedily.
class RowClosingBot final : public Bot {
public:
    explicit RowClosingBot(int closeAt) : _closeAt(closeAt) {}
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override {
        if (_drops >= 3) return _greedy.Next(filled, tray);
        if (_drops == 0) _closer = Closer(filled, tray);
        if (_closer < 0) return std::nullopt;
        std::optional<Move> move;
        if (_drops == _closeAt) {
            move = Place(filled, tray, _closer, kCorner, 0);
        } else {
            for (int slot = 0; slot < 3 && !move; ++slot)
                if (slot != _closer && tray[static_cast<size_t>(slot)])
                    move = Place(filled, tray, slot, 0, kSafe);
        }
        ++_drops;
        return move;
    }

private:
    static constexpr uint64_t kCorner = 1ull << (7 * 8 + 7);  // cell (7, 7)
    // Cells of columns 0 to 5 and rows 0 to 5: far from row 7 and column 7.
    static constexpr uint64_t kSafe = 0x003F3F3F3F3F3Full;

    static int Closer(uint64_t filled, const Tray& tray) {
        for (int slot = 0; slot < 3; ++slot)
            if (Place(filled, tray, slot, kCorner, 0)) return slot;
        return -1;
    }
    // A place of the slot's shape whose cells take `must` (when given) or lie inside `within`.
    static std::optional<Move> Place(uint64_t filled, const Tray& tray, int slot, uint64_t must,
                                     uint64_t within) {
        const auto* shape = ShapeDatas::Get(tray[static_cast<size_t>(slot)]);
        if (!shape) return std::nullopt;
        for (uint64_t fits = BitBoard::Fits(*shape, filled); fits; fits &= fits - 1) {
            const int anchor = std::countr_zero(fits);
            const uint64_t cells = BitBoard::Cells(*shape, anchor);
            const bool ok =
                must ? (cells & must) != 0
                     : (cells & ~within) == 0 && BitBoard::FullLines(filled | cells).count == 0;
            if (ok) return Move{slot, anchor / 8, anchor % 8};
        }
        return std::nullopt;
    }

    int _closeAt;
    int _drops = 0;
    int _closer = -1;
    GreedyBot _greedy;
};

TEST_F(SimTest, ItemsOfATraysLastClearAreStillFlyingWhenTheNextShapesAreDressed) {
    SimRules rules = Rules();
    rules.maxDrops = 6;
    SimLevel level = EmptyLevel();
    for (int x = 1; x < 7; ++x) level.map[static_cast<size_t>(7 * 8 + x)] = 1;
    level.map[7 * 8] = 101;  // row 7: "A111111."
    level.collects = {{101, 1}, {102, 40}};
    level.itemsOnShapes = true;
    rules.journeyLevel = level;
    // How many next offers carry the item whose only target the first tray's clear met.
    auto carried = [&](int closeAt) {
        int games = 0;
        int carrying = 0;
        for (uint32_t seed = 1; seed <= 120; ++seed) {
            RowClosingBot bot(closeAt);
            const GameRecord g = PlayGame(rules, seed, bot, true);
            if (g.drops < 4 || g.offerTrace.size() < 2) continue;  // no closer in the tray
            ++games;
            const auto& items = g.offerTrace[1].items;
            carrying += std::find(items.begin(), items.end(), 101) != items.end();
        }
        EXPECT_GT(games, 40) << "enough first trays can close row 7";
        return std::pair{games, carrying};
    };
    // Closed by the tray's last drop: the offer comes 1.1 s later, before the item lands at
    // its counter, so its shapes are dressed for both targets (each of three shapes one in two).
    const auto [lastGames, lastCarrying] = carried(2);
    EXPECT_GT(lastCarrying, lastGames / 2);
    // Closed by the tray's first drop: landed long before the offer, never dressed again.
    EXPECT_EQ(carried(0).second, 0);
}

TEST_F(SimTest, RevivesPastTheFirstWaitForAVideo) {
    SimRules rules = Rules();
    rules.reviveLimit = 3;
    RunOptions options;
    options.games = 60;
    options.bot = BotKind::Random;
    options.jobs = 3;
    auto revives = [&](double noVideo) {
        rules.noVideoChance = noVideo;
        std::map<int, int> counts;
        for (const GameRecord& g : RunGames(rules, options)) ++counts[g.revives];
        return counts;
    };
    EXPECT_EQ(revives(0), (std::map<int, int>{{3, 60}}));
    // The first revive needs no video; the later ones never find one.
    EXPECT_EQ(revives(1), (std::map<int, int>{{1, 60}}));
    const auto some = revives(0.5);
    EXPECT_GT(some.count(1) + some.count(2), 0u);
    EXPECT_GT(some.count(3), 0u);
}

}  // namespace
