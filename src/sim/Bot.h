#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tile::Sim {

// One drop: the tray slot and the board cell of the shape's box's top-left corner.
struct Move {
    int slot = 0;
    int x = 0;
    int y = 0;
    bool operator==(const Move&) const = default;
};

// The tray by slot; 0 is an empty slot.
using Tray = std::array<int, 3>;

// A player that picks the next drop. Bots keep no state between games.
class Bot {
public:
    virtual ~Bot() = default;
    // The next drop on this board (filled cells by columns), or none when nothing fits.
    virtual std::optional<Move> Next(uint64_t filled, const Tray& tray) = 0;
};

enum class BotKind { Greedy, Search, Random, Player };

// A bot and, for the player model, its skill from 0 (careless) to 1 (attentive).
struct BotConfig {
    BotKind kind = BotKind::Greedy;
    double skill = 0;
    BotConfig() = default;
    BotConfig(BotKind k, double s = 0) : kind(k), skill(s) {}  // NOLINT: a bare kind converts
    bool operator==(const BotConfig&) const = default;
};

// The reference players of the balance pages; the journeys' curves are written for the regular.
inline constexpr double kCasualSkill = 0.3;
inline constexpr double kRegularSkill = 0.6;
inline constexpr double kExpertSkill = 0.9;

// "greedy", "search", "random" or "player:SKILL" with SKILL from 0 to 1. The message for a bad
// name goes to error.
std::optional<BotConfig> ParseBot(std::string_view name, std::string& error);
// The name ParseBot reads back ("player:0.6").
std::string BotName(const BotConfig& bot);
// seed feeds the bot's own choices (random and player bots), apart from the game's draws.
std::unique_ptr<Bot> MakeBot(const BotConfig& bot, uint32_t seed);

}  // namespace Tile::Sim
