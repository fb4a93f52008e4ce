/*
 * Plays one whole game without a scene: it deals shapes, asks a bot for drops, scores them and
 * fills a GameRecord. The GameInPlay constructor already sets up the board and makes the first
 * offer; each Step then handles at most one drop, with a revive before it if the tray is stuck.
 * The shape generators keep static state, so SimGame resets it and fixes the clock seed before
 * building the game. One seed feeds separate streams for shared draws, items and videos, so extra
 * draws in one do not shift the others.
 */
#include "src/sim/SimGame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>

#include "engine/core/Random.h"
#include "src/logic/BoardMask.h"
#include "src/logic/RandomRuleV1.h"
#include "src/logic/RandomRule_Base.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/ShapeDatas.h"
#include "src/rules/JourneyRules.h"
#include "src/rules/LineRules.h"
#include "src/rules/ReviveRules.h"
#include "src/rules/ScoreRules.h"
#include "src/rules/StartRules.h"
#include "src/sim/SimTally.h"

namespace Tile::Sim {

namespace {

// The shape generators' state of the calling thread back to a fresh process's.
void ResetOfferState() {
    Logic::RandomShapeRule::ResetStatics();
    Logic::RandomRule_Base::ResetStatics();
    Logic::RandomRuleV1::ResetStatics();
    Logic::ShapeDatas::ResetKillOrder();
}

}  // namespace

using Logic::RandomShapeRule;
using Rules::ScoreRules;
using Rules::StartRules;

std::string_view PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Novice:
            return "novice";
        case Phase::Normal:
            return "normal";
        case Phase::Easy:
            return "easy";
        case Phase::Hard:
            return "hard";
    }
    return "normal";
}

// The game in progress, classic or a journey level, with the steps of the scene's drop
// sequence.
class GameInPlay {
public:
    GameInPlay(const SimRules& rules, uint32_t seed, bool keepTrace, SimTally* tally)
        : _rules(rules),
          _player(rules.player),
          _shared(seed),
          _items(seed ^ 0x17E4u),
          _video(seed ^ 0x71DEu),
          _keepTrace(keepTrace),
          _tally(tally),
          _level(rules.journeyLevel ? &*rules.journeyLevel : nullptr) {
        // The seed is recorded before Start, which runs the opening offer and already counts it in
        // the record.
        _record.seed = seed;
        Start();
    }

    bool Step(Bot& bot);
    GameRecord& Record() { return _record; }

private:
    void Start();
    void Offer() { Offer(_openItems); }
    // open: the targets the shapes' items are drawn from.
    void Offer(const std::map<int, int>& open);
    bool TrayFits(uint64_t filled) const;
    int UnplaceableShapes() const;
    bool TrayFits() const { return TrayFits(Logic::BoardMask::Occupancy(_board)); }
    void Drop(const Move& move);
    void SetScore(int score);
    bool Over();
    void DressShapes(const std::map<int, int>& open);
    void DressShapes() { DressShapes(_openItems); }
    void Collect(const std::vector<int>& items);
    bool Classic() const { return _level == nullptr; }

    // Held by reference, and _level points into it, so the rules must outlive the game.
    const SimRules& _rules;
    // The game's own copy: a raised best score or a changed hard mode stays in this game and never
    // reaches the rules.
    SimPlayer _player;
    engine::Random _shared;
    // The scene draws the items on shapes from its shared generator between colour and shake
    // draws no simulation makes; a stream of their own keeps journeys repeatable.
    engine::Random _items;
    // Whether a video is ready, apart from every other draw.
    engine::Random _video;
    bool _keepTrace;
    SimTally* _tally;  // the run's offers and dead ends, when one is kept
    const SimLevel* _level;
    std::map<int, int> _openItems;  // targets still to meet
    std::array<std::optional<Rules::ShapeItem>, 3> _trayItems;
    Logic::GameInputValues _game;
    Logic::BoardData _board{8};
    Tray _tray{};
    int _score = 0;
    Rules::ComboState _combo;
    GameRecord _record;
    bool _over = false;
};

void GameInPlay::Start() {
    // The scene builds its board (and the generators) first, then draws the wave position.
    RandomShapeRule::SetInputs(&_rules.generator, &_game, &_rules.grades);
    RandomShapeRule::Init(_board);
    const float lastRateVal = _shared.Value();

    _game.journey = !Classic();
    const Rules::StartPhase phase = StartRules::ChoosePhase(
        {Classic(), _player.BestScore, _player.ClassicEasyNum, _player.allPlayCount, lastRateVal},
        _rules.randomRule, StartRules::DefaultRateCurve, StartRules::kRateOffset);
    // This must come before UseHardMode, which reads the isHardMode flag that SwitchOff clears.
    switch (StartRules::HardModeAtStart(_rules.hardMode, _player.continuousLoginDays)) {
        case Rules::HardModeStart::SwitchOff:
            _player.isHardMode = false;
            break;
        case Rules::HardModeStart::Reset:
            _player.ResetHardMode();
            break;
        case Rules::HardModeStart::Keep:
            break;
    }
    _game.hardMode =
        StartRules::UseHardMode(_player.isHardMode, _player.ClassicCount, _rules.hardMode);
    RandomShapeRule::ResetLimit(phase.rate);
    _record.rate = phase.rate;
    // The tests run in order of precedence: a best-easy start is recorded as Easy even in hard
    // mode, and hard mode hides a novice start.
    _record.phase = phase.easyType == Rules::EasyType::BestEasy ? Phase::Easy
                    : _game.hardMode                            ? Phase::Hard
                    : phase.easyType == Rules::EasyType::Novice ? Phase::Novice
                                                                : Phase::Normal;

    std::optional<int> pick;
    if (Classic() && StartRules::UsesDefaultBoard(_rules.classicDefault, _player.ClassicCount,
                                                  _player.BestScore))
        pick = StartRules::PickDefaultBoard(static_cast<int>(_rules.defaultBoards.size()), _shared);
    if (_level || pick) {
        // A journey level's own map wins. The pick is dereferenced only without a level, and then
        // the condition above guarantees that it holds a value.
        const SimLevel& level = _level ? *_level : _rules.defaultBoards[static_cast<size_t>(*pick)];
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                // Maps are stored by rows while the board mask runs by columns: the cell at x 2, y
                // 3 is map entry 26 but mask bit 19. Entries beyond the end of a short map count
                // as empty.
                const size_t i = static_cast<size_t>(y * 8 + x);
                const int v = i < level.map.size() ? level.map[i] : 0;
                _board.Data(x, y) = static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
        _record.startBoard = level.id;
    }
    // A copy that shrinks as targets are met; the level's own list stays whole for the next game.
    if (_level) _openItems = _level->collects;
    _game.newBestScore = false;
    Offer();
}

void GameInPlay::Offer(const std::map<int, int>& open) {
    const std::vector<int> ids = RandomShapeRule::RandomShape(_score, _combo.comboNum);
    OfferRecord offer;
    offer.score = _score;
    // The band indexes the per-band counters, so it is held to 0 through 4.
    offer.band = std::clamp(RandomShapeRule::activeRule()->Band(_score), 0, kBands - 1);
    // A list shorter than three is padded with 0, the empty slot.
    for (size_t k = 0; k < 3; ++k) offer.shapes[k] = k < ids.size() ? ids[k] : 0;
    _tray = offer.shapes;
    // The tray must be set first, since DressShapes reads the shapes from it.
    DressShapes(open);
    for (size_t k = 0; k < 3; ++k) offer.items[k] = _trayItems[k] ? _trayItems[k]->itemId : 0;
    const int unplaceable = UnplaceableShapes();
    offer.dead = !TrayFits();
    ++_record.offers;
    ++_record.offersByBand[offer.band];
    if (offer.dead) ++_record.deadByBand[offer.band];
    if (unplaceable > 0) ++_record.unplaceableByBand[offer.band];
    _record.topBand = std::max(_record.topBand, offer.band);
    if (_tally) _tally->AddOffer(_score, offer.band);
    if (_keepTrace) _record.offerTrace.push_back(offer);
}

void GameInPlay::DressShapes(const std::map<int, int>& open) {
    for (size_t k = 0; k < 3; ++k) {
        // Clearing comes before the checks, so an item of the previous tray cannot stay on a slot
        // that gets none now.
        _trayItems[k].reset();
        const Logic::ShapeData* shape = _tray[k] ? Logic::ShapeDatas::Get(_tray[k]) : nullptr;
        if (!_level || !_level->itemsOnShapes || !shape) continue;
        _trayItems[k] = Rules::JourneyRules::PickShapeItem(
            open, static_cast<int>(shape->cellOffsets.size()), _items);
    }
}

void GameInPlay::Collect(const std::vector<int>& items) {
    for (int item : items) {
        // Cleared items without an open target are skipped, and a target leaves the map once
        // TakeItem returns true.
        const auto it = _openItems.find(item);
        if (it != _openItems.end() && Rules::JourneyRules::TakeItem(it->second))
            _openItems.erase(it);
    }
    // Needs a journey level, and the drop's points already added: a level without collect targets
    // is won on score, any other when no target is left open.
    if (_level->collects.empty()
            ? Rules::JourneyRules::ScoreTargetReached(_score, _level->targetScore)
            : _openItems.empty())
        _record.won = true;
}

int GameInPlay::UnplaceableShapes() const {
    const uint64_t free = ~Logic::BoardMask::Occupancy(_board);
    int count = 0;
    // Counts slots, not distinct shapes: two equal shapes that fit nowhere add 2.
    for (int id : _tray) {
        const Logic::ShapeData* shape = id ? Logic::ShapeDatas::Get(id) : nullptr;
        if (shape && shape->FitAnchors(_board.boardSize(), free) == 0) ++count;
    }
    return count;
}

// Takes the mask so that Step can test the tray and call the bot with one occupancy count; it
// stops at the first shape that fits.
bool GameInPlay::TrayFits(uint64_t filled) const {
    const uint64_t free = ~filled;
    for (int id : _tray) {
        const Logic::ShapeData* shape = id ? Logic::ShapeDatas::Get(id) : nullptr;
        if (shape && shape->FitAnchors(_board.boardSize(), free) != 0) return true;
    }
    return false;
}

void GameInPlay::SetScore(int score) {
    if (ScoreRules::RaisesBest(Classic(), _player.BestScore, score)) {
        _player.BestScore = score;
        // Stays set for the rest of the game, because only Start clears it.
        _game.newBestScore = true;
    }
    _score = score;
}

void GameInPlay::Drop(const Move& move) {
    // The shape is looked up before its slot is emptied, as the id is gone after the next line.
    const Logic::ShapeData* shape = Logic::ShapeDatas::Get(_tray[move.slot]);
    _tray[move.slot] = 0;
    // True only when this drop used the tray's last shape.
    const bool refill = std::all_of(_tray.begin(), _tray.end(), [](int id) { return id == 0; });
    SetScore(_score +
             ScoreRules::PlaceScore(Rules::LineRules::Place(_board, *shape, move.x, move.y, 1)));
    if (const auto& item = _trayItems[static_cast<size_t>(move.slot)]) {
        // The item sits on the shape's cell of that index, rows top to bottom.
        const int bit = Logic::BoardMask::Bit(move.x, move.y) +
                        shape->cellOffsets[static_cast<size_t>(item->cell)];
        // The id replaces the plain cell value before Clear runs, so a line cleared by this same
        // drop already includes the item. For a drop at x 2, y 3 (bit 19) and a cell offset of 9,
        // the item lands on bit 28, which is x 3, y 4.
        _board.Data(bit / 8, bit % 8) = static_cast<uint8_t>(item->itemId);
    }
    const Rules::ClearResult cleared = Rules::LineRules::Clear(_board);
    const int lines = cleared.lines;
    if (lines > 0) {
        // Computed here, ahead of AfterClear, so the points use the combo as it stood before this
        // clear.
        const int clearScore = ScoreRules::ClearScore(lines, _combo.comboNum, Classic());
        if (ScoreRules::IsAllClear(Classic(), Rules::LineRules::FilledCells(_board)))
            SetScore(_score + ScoreRules::kAllClearBonus);
        _combo = ScoreRules::AfterClear(_combo);
        SetScore(_score + clearScore);
    }
    ++_record.drops;
    if (_keepTrace) {
        _record.moveTrace.push_back(move);
        // The score is noted after the placement, clear and all-clear points, so it pairs with the
        // move at the same index.
        _record.scoreTrace.push_back(_score);
    }
    // The scene offers the next shapes about 1.1 s after a clearing drop, while the items it
    // cleared are still flying to their counters (they land from 1.3 s on): those shapes are
    // dressed for the targets as they were before the drop.
    const std::map<int, int> beforeLanding = _openItems;
    if (_level) {
        Collect(cleared.items);
        // A won level gets no further offer, even if the tray is empty; the next Step closes the
        // game.
        if (_record.won) return;
    }
    if (refill) {
        bool closed = false;
        // The combo is updated first because Offer passes its count to the generator.
        _combo = ScoreRules::AfterRefill(_combo, closed);
        Offer(beforeLanding);
    }
}

bool GameInPlay::Step(Bot& bot) {
    // Further calls after the end change nothing and keep returning false.
    if (_over) return false;
    if (_record.won) return Over();
    const uint64_t filled = Logic::BoardMask::Occupancy(_board);
    if (!TrayFits(filled)) {
        // Each stuck tray is counted, whether or not a revive follows, together with the number of
        // filled cells.
        if (_tally) _tally->AddDeadEnd(std::popcount(filled));
        if (!Rules::ReviveRules::CanRevive(_record.revives, _rules.reviveLimit, [this] {
                // Without a chance of a missing video no number is drawn. With a chance of 0.25,
                // draws from 0.25 up mean that a video is ready.
                return _rules.noVideoChance <= 0 || _video.NextDouble() >= _rules.noVideoChance;
            }))
            return Over();
        // The revive offer: small shapes, the board unchanged, the dead-shape step paused.
        std::copy(Rules::ReviveRules::kReviveShapes.begin(),
                  Rules::ReviveRules::kReviveShapes.end(), _tray.begin());
        // No cleared items are in flight here, so the revive shapes are dressed for the targets
        // open now.
        DressShapes();
        RandomShapeRule::OnRevive();
        ++_record.revives;
        if (_keepTrace) _record.reviveTrace.push_back(_record.drops);
    }
    // A limit of 0 or less means no cap. With 100, the game stops before drop 101.
    if (_rules.maxDrops > 0 && _record.drops >= _rules.maxDrops) {
        _record.capped = true;
        return Over();
    }
    const std::optional<Move> move = bot.Next(filled, _tray);
    // Also ends the game when even the revive shapes fit nowhere, since the tray is not tested
    // again after a revive.
    if (!move) return Over();
    Drop(*move);
    return true;
}

bool GameInPlay::Over() {
    _over = true;
    // The only place where the record gets its score, so a record taken from an unfinished game
    // still shows 0. The false result lets Step return this call directly.
    _record.score = _score;
    return false;
}

SimGame::SimGame(const SimRules& rules, uint32_t seed, bool keepTrace, SimTally* tally) {
    // Both the reset and the seed must precede the construction below, which already asks the
    // generators for shapes. Starting a second game on the same thread would reset them under the
    // first, so games there run one after another.
    ResetOfferState();
    engine::Random::SetClockSeedOverride(true, seed);
    _game = std::make_unique<GameInPlay>(rules, seed, keepTrace, tally);
}

SimGame::~SimGame() {
    engine::Random::SetClockSeedOverride(false);
}

bool SimGame::Step(Bot& bot) {
    return _game->Step(bot);
}

GameRecord SimGame::TakeRecord() {
    // Moves the traces out, so take the record once, after the last step.
    return std::move(_game->Record());
}

GameRecord PlayGame(const SimRules& rules, uint32_t seed, Bot& bot, bool keepTrace,
                    SimTally* tally) {
    SimGame game(rules, seed, keepTrace, tally);
    // The step that returns false has already stored the final score.
    while (game.Step(bot)) {
    }
    return game.TakeRecord();
}

}  // namespace Tile::Sim
