/*
 * Turns bot names into kinds, kinds into names, and a kind into a new player that the caller owns.
 */
#include "src/sim/Bot.h"

#include "src/sim/GreedyBot.h"
#include "src/sim/RandomBot.h"
#include "src/sim/SearchBot.h"

namespace Tile::Sim {

// The match is exact and case-sensitive; an unknown name gives none rather than a default bot.
std::optional<BotKind> ParseBotKind(std::string_view name) {
    if (name == "greedy") return BotKind::Greedy;
    if (name == "search") return BotKind::Search;
    if (name == "random") return BotKind::Random;
    return std::nullopt;
}

std::string_view BotName(BotKind kind) {
    switch (kind) {
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Search:
            return "search";
        case BotKind::Random:
            return "random";
    }
    return "greedy";
}

std::unique_ptr<Bot> MakeBot(BotKind kind, uint32_t seed) {
    switch (kind) {
        case BotKind::Search:
            return std::make_unique<SearchBot>();
        case BotKind::Random:
            return std::make_unique<RandomBot>(seed);
        case BotKind::Greedy:
            break;
    }
    // Only the random bot takes the seed; the greedy one also serves values outside the enum.
    return std::make_unique<GreedyBot>();
}

}  // namespace Tile::Sim
