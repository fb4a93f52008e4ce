#include "src/sim/SimRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "src/sim/SimGame.h"

namespace Tile::Sim {

void PrepareProcess() {
    Logic::ShapeDatas::Init();
    Logic::LogicBoard::SetBudgetClock([] { return int64_t{0}; });
}

uint32_t GameSeed(uint32_t runSeed, int index) {
    // splitmix64 of the pair.
    uint64_t z = (static_cast<uint64_t>(runSeed) << 32 | static_cast<uint32_t>(index)) +
                 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z);
}

std::vector<GameRecord> RunGames(const SimRules& rules, const RunOptions& options) {
    const int total = std::max(options.games, 0);
    std::vector<GameRecord> records(static_cast<size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;

    auto worker = [&] {
        for (int i = next++; i < total; i = next++) {
            const uint32_t seed = GameSeed(options.seed, options.firstGame + i);
            const auto bot = MakeBot(options.bot, seed ^ 0xB07B07u);
            records[static_cast<size_t>(i)] = PlayGame(rules, seed, *bot, options.keepTrace);
            if (++done == total) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    };
    const int jobs = std::clamp(options.jobs, 1, std::max(total, 1));
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    {
        std::unique_lock lock(mutex);
        while (done < total) {
            if (options.progress) options.progress(done, total);
            finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return done >= total; });
        }
    }
    threads.clear();
    if (options.progress) options.progress(total, total);
    return records;
}

}  // namespace Tile::Sim
