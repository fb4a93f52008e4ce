/*
 * Turns bot names into configurations, configurations back into names, and configurations into
 * playable bots. ParseBot and BotName share one spelling, so a name written by one is read by the
 * other. Only the player kind carries a skill, and the seed matters only to the random and player
 * bots.
 */
#include "src/sim/Bot.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "src/sim/GreedyBot.h"
#include "src/sim/PlayerBot.h"
#include "src/sim/RandomBot.h"
#include "src/sim/SearchBot.h"

namespace Tile::Sim {

namespace {

constexpr std::string_view kPlayerPrefix = "player:";

}  // namespace

std::optional<BotConfig> ParseBot(std::string_view name, std::string& error) {
    if (name == "greedy") return BotConfig(BotKind::Greedy);
    if (name == "search") return BotConfig(BotKind::Search);
    if (name == "random") return BotConfig(BotKind::Random);
    if (name.starts_with(kPlayerPrefix)) {
        const std::string_view text = name.substr(kPlayerPrefix.size());
        double skill = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), skill);
        // The whole text must be the number: "0.6x" parses as 0.6 but stops before the x and is
        // refused. The finite check is needed because from_chars accepts "nan", which would slip
        // past both range comparisons.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
            !std::isfinite(skill) || skill < 0 || skill > 1) {
            error = fmt::format("the player's skill is a number from 0 to 1, got \"{0}\"", text);
            return std::nullopt;
        }
        return BotConfig(BotKind::Player, skill);
    }
    error = fmt::format("greedy, search, random or player:SKILL (0 to 1), got \"{0}\"", name);
    return std::nullopt;
}

std::string BotName(const BotConfig& bot) {
    switch (bot.kind) {
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Search:
            return "search";
        case BotKind::Random:
            return "random";
        case BotKind::Player:
            // The default format writes the shortest digits that read back as the same double, so
            // ParseBot restores an equal configuration.
            return fmt::format("player:{0}", bot.skill);
    }
    return "greedy";
}

std::unique_ptr<Bot> MakeBot(const BotConfig& bot, uint32_t seed) {
    switch (bot.kind) {
        case BotKind::Search:
            return std::make_unique<SearchBot>();
        case BotKind::Random:
            return std::make_unique<RandomBot>(seed);
        case BotKind::Player:
            return std::make_unique<PlayerBot>(bot.skill, seed);
        case BotKind::Greedy:
            // Greedy leaves the switch to share the final return, which also serves a kind outside
            // the enum.
            break;
    }
    return std::make_unique<GreedyBot>();
}

}  // namespace Tile::Sim
