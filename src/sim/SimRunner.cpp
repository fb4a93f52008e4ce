#include "src/sim/SimRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "src/sim/SimGame.h"

namespace Tile::Sim {

namespace {

// 64 on x86-64; the library's constant warns that it may differ between compilers.
constexpr size_t kCacheLine = 64;

// What a worker keeps of its own: its tally and its count of games, which the progress display
// reads and the worker alone writes (so each worker keeps it on a cache line of its own).
struct alignas(kCacheLine) Worker {
    SimTally tally;
    std::atomic<int> done{0};
};

}  // namespace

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

void PlayGames(const SimRules& rules, const RunOptions& options, const GameSink& sink) {
    const int total = std::max(options.games, 0);
    const int jobs = std::clamp(options.jobs, 1, std::max(total, 1));
    // One game at a time: games differ in length by more than tenfold, and a worker that the
    // machine slows down must not be left holding a batch at the end.
    alignas(kCacheLine) std::atomic<int> next{0};
    const auto workers = std::make_unique<Worker[]>(static_cast<size_t>(jobs));
    std::mutex mutex;
    std::condition_variable finished;
    int running = jobs;
    // The workers start together once all are made: a worker that starts early competes for
    // the cores with the thread that makes the rest, and on a busy machine that spreads the
    // starts over many milliseconds.
    std::latch start(1);

    auto work = [&](Worker& self) {
        start.wait();
        SimTally* tally = options.tally ? &self.tally : nullptr;
        int count = 0;
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < total;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            const uint32_t seed = GameSeed(options.seed, options.firstGame + i);
            const auto bot = MakeBot(options.bot, seed ^ 0xB07B07u);
            GameRecord record = PlayGame(rules, seed, *bot, options.keepTrace, tally);
            if (tally) tally->AddGame(record);
            sink(i, std::move(record));
            self.done.store(++count, std::memory_order_relaxed);
        }
        std::lock_guard lock(mutex);
        if (--running == 0) finished.notify_all();
    };
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    try {
        for (int j = 0; j < jobs; ++j) threads.emplace_back(work, std::ref(workers[j]));
    } catch (...) {
        // The workers made so far leave without a game, so that they can be joined.
        next = total;
        start.count_down();
        throw;
    }
    start.count_down();
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            if (options.progress) {
                int done = 0;
                for (int j = 0; j < jobs; ++j)
                    done += workers[j].done.load(std::memory_order_relaxed);
                options.progress(done, total);
            }
            finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; });
        }
    }
    threads.clear();
    if (options.tally)
        for (int j = 0; j < jobs; ++j) options.tally->Merge(std::move(workers[j].tally));
    if (options.progress) options.progress(total, total);
}

std::vector<GameRecord> RunGames(const SimRules& rules, const RunOptions& options) {
    std::vector<GameRecord> records(static_cast<size_t>(std::max(options.games, 0)));
    PlayGames(rules, options, [&records](int index, GameRecord&& record) {
        records[static_cast<size_t>(index)] = std::move(record);
    });
    return records;
}

}  // namespace Tile::Sim
