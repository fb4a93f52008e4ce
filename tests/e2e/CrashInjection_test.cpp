// A child process ends classic games in a loop and is killed with SIGKILL at arbitrary moments,
// hundreds of times, each new child going on from the files the last one left. After every
// kill each file of the data folder must load as it is, and no counter may go backwards.
// Each run draws its kill schedule from a new seed and prints it; TILEVO_CRASH_SEED=N replays
// the schedule of run N (the games before each kill and the moment as a share of a game).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "src/core/TileGloble.h"

namespace {

namespace fs = std::filesystem;
using Tile::TileGloble;

constexpr int kKills = 220;

// The seed given in TILEVO_CRASH_SEED, else a fresh one.
uint32_t ScheduleSeed() {
    if (const char* given = std::getenv("TILEVO_CRASH_SEED")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(given, &end, 10);
        if (*given != '\0' && *end == '\0' && value <= UINT32_MAX)
            return static_cast<uint32_t>(value);
        ADD_FAILURE() << "TILEVO_CRASH_SEED wants a number from 0 to " << UINT32_MAX << ", got \""
                      << given << "\"";
    }
    return std::random_device{}();
}

class QuietSink : public engine::LogSink {
public:
    void Write(const engine::LogLine&) override {}
};

// The child: a fresh process on the folder, then game after game until it is killed. A byte
// on `progress` after every game end tells the parent it got somewhere.
[[noreturn]] void PlayUntilKilled(const fs::path& dir, int progress, uint32_t seed) {
    engine::StaticResets::ResetAll();
    engine::Log::SetSink(std::make_shared<QuietSink>());
    engine::Paths::SetPersistentDataPath(dir);
    engine::AtomicFile::RemoveLeftovers(dir);
    TileGloble::Load();
    TileGloble::PlayerData().GuideIndex = 3;
    std::mt19937 gen(seed);
    for (;;) {
        TileGloble::OnGameStart(Tile::StartSource::Normal);
        TileGloble::SetNowScore(static_cast<int>(gen() % 5000));
        TileGloble::OnGameEnd();
        const char byte = 1;
        if (::write(progress, &byte, 1) != 1) ::_exit(3);
    }
}

struct Counts {
    int playCount = 0;
    int bestScore = 0;
    int allPlayCount = 0;
};

// Reads the folder with the engine's own readers, as the next start would, without changing
// anything in it.
Counts ReadFolder(const fs::path& dir) {
    Counts counts;
    if (auto text = engine::JsonFile::ReadText(dir / "save.dat")) {
        const auto save = engine::JsonFile::Parse(*text);
        EXPECT_TRUE(save.is_object());
        counts.playCount = save.value("PlayCount", 0);
        counts.bestScore = save.value("BestScore", 0);
    }
    if (auto text = engine::JsonFile::ReadText(dir / "prefs.json")) {
        const auto prefs = engine::JsonFile::Parse(*text);
        EXPECT_TRUE(prefs.is_object());
        counts.allPlayCount = prefs.value("allPlayCount", 0);
    }
    return counts;
}

TEST(CrashInjection, KillsAtAnyMomentLeaveEveryFileReadableAndNoCounterGoesBack) {
    const fs::path dir = fs::temp_directory_path() / ("tilevo-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const uint32_t seed = ScheduleSeed();
    std::cout << "kill schedule seed " << seed << " (replay: TILEVO_CRASH_SEED=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("TILEVO_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 gen(seed);
    using Clock = std::chrono::steady_clock;
    // Refined from the children's progress; a first guess until then.
    Clock::duration gameLength = std::chrono::milliseconds(5);
    Counts last;
    int progressed = 0;
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const uint32_t childSeed = static_cast<uint32_t>(gen());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            PlayUntilKilled(dir, pipeEnds[1], childSeed);
        }
        ::close(pipeEnds[1]);
        // Let the child finish up to two games, then strike at a moment spread evenly over the
        // length of a game, measured from the children so far, so that every write of a game
        // end is hit now and then.
        const int games = static_cast<int>(gen() % 3);
        char byte = 0;
        auto previousGame = Clock::now();
        for (int g = 0; g < games; ++g) {
            ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1);
            const auto ended = Clock::now();
            if (g > 0) gameLength = (gameLength * 7 + (ended - previousGame)) / 8;
            previousGame = ended;
        }
        const auto strike =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               gameLength * std::uniform_real_distribution<double>(0, 1.2)(gen));
        // A busy wait: the moment is the point, and the child runs on another core meanwhile.
        while (Clock::now() < strike) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        Counts now;
        ASSERT_NO_THROW(now = ReadFolder(dir));
        EXPECT_GE(now.playCount, last.playCount);
        EXPECT_GE(now.bestScore, last.bestScore);
        EXPECT_GE(now.allPlayCount, last.allPlayCount);
        // save.dat is written first; the preferences are at most that one game end behind.
        EXPECT_GE(now.playCount - now.allPlayCount, 0);
        EXPECT_LE(now.playCount - now.allPlayCount, 1);
        for (const auto& entry : fs::directory_iterator(dir)) {
            const fs::path& path = entry.path();
            // A leftover of the write the kill cut short; the next start removes it.
            if (path.extension() == ".tmp") {
                ++leftovers;
                continue;
            }
            // The analytics journal is appended to, a torn last line is skipped when read.
            if (path.filename() == "analytics.jsonl") continue;
            EXPECT_NE(path.extension(), ".corrupt") << path;
            EXPECT_NO_THROW(EXPECT_TRUE(
                engine::JsonFile::Parse(engine::JsonFile::ReadText(path).value_or("")).is_object()))
                << path;
        }
        if (now.playCount > last.playCount) ++progressed;
        last = now;
    }
    // The kills fell both between games and inside them.
    EXPECT_GT(last.playCount, kKills / 2);
    EXPECT_GT(progressed, kKills / 4);
    std::cout << kKills << " kills, " << last.playCount << " games counted, " << leftovers
              << " writes cut between their temporary file and its rename, a game lasting "
              << std::chrono::duration<double, std::milli>(gameLength).count() << " ms\n";
    fs::remove_all(dir);
}

}  // namespace
