#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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

enum class BotKind { Greedy, Search, Random };

std::optional<BotKind> ParseBotKind(std::string_view name);
std::string_view BotName(BotKind kind);
// seed feeds the random bot's own choices, apart from the game's draws.
std::unique_ptr<Bot> MakeBot(BotKind kind, uint32_t seed);

}  // namespace Tile::Sim
