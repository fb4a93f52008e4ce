/*
 * Turns the command line's words into a SimOptions. ParseOptions walks the arguments once from
 * left to right, takes an option together with its value, and writes the parsed value straight
 * into the caller's struct, so options that are not given leave their fields alone. Numbers go
 * through ParseNumber and sweeps through ParseSweep; both give nullopt for malformed text, which
 * ParseOptions turns into a message naming the option. A returned string means failure and nullopt
 * means success. After success the caller still has to look at the help flag, since --help ends
 * the parsing early.
 */
#include "app/tilevo-sim/SimOptions.h"

#include <charconv>
#include <thread>

#include <fmt/format.h>

namespace Tile::SimApp {

// The defaults quoted here are typed by hand: 10000 and sim-out repeat kDefaultMaxDrops and the
// initial value of SimOptions::out, so a change there needs one here too.
const char* const kUsage =
    "usage: tilevo-sim [--games N] [--bot greedy|search|random|player:SKILL] [--seed S]\n"
    "                  [--remote FILE] [--player FILE] [--journey ID[:LEVEL]] [--jobs J]\n"
    "                  [--out DIR] [--max-drops N] [--compare A.json B.json]\n"
    "                  [--sweep KEY=V1,V2,...]\n"
    "\n"
    "Plays whole games by a bot on the game's own rules and writes summary.json, summary.md,\n"
    "games.csv and plots into DIR (docs/balance.md).\n"
    "  --games N            games to play (per level for a journey); default 1000\n"
    "  --bot KIND           greedy (default), search, random or player:SKILL, a player model\n"
    "                       whose SKILL runs from 0 (careless) to 1 (attentive)\n"
    "  --seed S             the run's seed, 0 to 4294967295; default 1\n"
    "  --remote FILE        remote settings as the remote keys' JSON\n"
    "  --player FILE        player fields (BestScore, ClassicCount, isHardMode, ...)\n"
    "  --journey ID[:LEVEL] a shipped journey's levels, or one of them, instead of classic games\n"
    "  --jobs J             threads; default the core count (results do not depend on it)\n"
    "  --out DIR            where the results go; default sim-out\n"
    "  --max-drops N        stop a game after N drops; default 10000, 0 for no cap\n"
    "  --compare A B        two remote or player files over the options above, the same seeds;\n"
    "                       each figure for A and B, the difference and its 95 % interval\n"
    "  --sweep KEY=V,...    one run per value of a remote key, a setting's field (KEY.FIELD) or\n"
    "                       a player field; each figure plotted against the value\n"
    "  --help               this text\n";

namespace {

// Accepts text only if the whole of it is one number of type T, at least min. "12x" fails because
// from_chars stops before the x, and empty text, a leading space or plus sign and a value too
// large for T fail as well.
template <typename T>
std::optional<T> ParseNumber(const std::string& text, T min) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min) return std::nullopt;
    return value;
}

// Splits at the first '=' and then at every comma: "K=1,2" gives the key K and the values "1" and
// "2", still as text. An empty key, a missing '=' or an empty value, as in "K=1,,2" or "K=1,",
// rejects the whole sweep.
std::optional<Sweep> ParseSweep(const std::string& text) {
    const size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == text.size())
        return std::nullopt;
    Sweep sweep{text.substr(0, equals), {}};
    std::string rest = text.substr(equals + 1);
    for (size_t start = 0;;) {
        const size_t comma = rest.find(',', start);
        // For the last value comma is npos, so the count is far larger than the text and substr
        // stops at the end of rest.
        const std::string value = rest.substr(start, comma - start);
        if (value.empty()) return std::nullopt;
        sweep.values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return sweep;
}

}  // namespace

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, SimOptions& o) {
    // hardware_concurrency() may return 0 when the count is unknown; the max keeps at least one
    // thread. It is set before the loop so that --jobs can replace it.
    o.run.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before a value is asked for, since help takes none. Arguments after it are not
        // read, but a bad one before it has already returned its message.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) return fmt::format("{0} wants a value", a);
        // Steps over the value, so the loop's own ++i lands on the next option.
        const std::string& v = args[++i];
        auto bad = [&](const char* wants) {
            return fmt::format("{0} wants {1}, got \"{2}\"", a, wants, v);
        };
        if (a == "--games") {
            const auto n = ParseNumber<int>(v, 1);
            if (!n) return bad("a whole number of games, 1 or more");
            o.run.games = *n;
        } else if (a == "--bot") {
            std::string problem;
            const auto bot = Sim::ParseBot(v, problem);
            if (!bot) return fmt::format("{0}: {1}", a, problem);
            o.run.bot = *bot;
        } else if (a == "--seed") {
            // The upper bound comes from the type: 4294967296 does not fit uint32_t and from_chars
            // reports it as out of range. A minus sign is refused for an unsigned type.
            const auto n = ParseNumber<uint32_t>(v, 0);
            if (!n) return bad("an integer from 0 to 4294967295");
            o.run.seed = *n;
        } else if (a == "--jobs") {
            const auto n = ParseNumber<int>(v, 1);
            if (!n) return bad("a number of threads, 1 or more");
            o.run.jobs = *n;
        } else if (a == "--max-drops") {
            const auto n = ParseNumber<int>(v, 0);
            if (!n) return bad("a number of drops, 0 (no cap) or more");
            o.maxDrops = *n;
        } else if (a == "--journey") {
            // Without a colon substr(0, npos) is the whole text and the level becomes 0, the whole
            // journey. "3:2" gives journey 3, level 2. "3:" and "3:0" are refused, so a typed
            // level cannot be mistaken for that 0.
            const size_t colon = v.find(':');
            const auto id = ParseNumber<int>(v.substr(0, colon), 1);
            const auto level = colon == std::string::npos
                                   ? std::optional<int>(0)
                                   : ParseNumber<int>(v.substr(colon + 1), 1);
            if (!id || !level) return bad("a journey id and maybe a level, ID[:LEVEL]");
            o.journey = *id;
            o.level = *level;
        } else if (a == "--remote") {
            o.remote = v;
        } else if (a == "--player") {
            o.player = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--compare") {
            // This option takes two arguments, and v is already the first. The rfind from position
            // 0 tests only for a leading "--", so that a following option is not taken for the
            // second file.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return "--compare wants two files, A.json B.json";
            o.compare = {v, args[++i]};
        } else if (a == "--sweep") {
            o.sweep = ParseSweep(v);
            if (!o.sweep) return bad("KEY=V1,V2,... with at least one value");
        } else {
            return fmt::format("unknown option {0}", a);
        }
    }
    // Checked after the loop so that the two options are caught in either order.
    if (!o.compare.empty() && o.sweep) return "--compare and --sweep cannot be combined";
    return std::nullopt;
}

}  // namespace Tile::SimApp
