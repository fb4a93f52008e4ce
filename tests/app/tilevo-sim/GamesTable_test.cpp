#include "app/tilevo-sim/GamesTable.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Tile::SimApp::GamesTable;

constexpr int kRows = 20000;

class GamesTableTest : public ::testing::Test {
protected:
    GamesTableTest() {
        dir_ = fs::temp_directory_path() / ("tilevo-games-table-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~GamesTableTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

// Rows handed in out of order by several threads, far more of them than the window holds,
// reach the file in order.
TEST_F(GamesTableTest, RowsFromManyThreadsLandInGameOrder) {
    const fs::path file = dir_ / "games.csv";
    std::string expected = "game\n";
    for (int i = 0; i < kRows; ++i) expected += std::to_string(i) + "\n";
    {
        GamesTable table(file, "game\n");
        // Each thread takes every fourth row, in a shuffled order within blocks of 64 (games
        // finish out of order, but the runner hands them out in order).
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&table, t] {
                std::mt19937 shuffle(static_cast<unsigned>(t));
                for (int block = 0; block < kRows; block += 64) {
                    std::vector<int> rows;
                    for (int i = block + t; i < std::min(block + 64, kRows); i += 4)
                        rows.push_back(i);
                    std::shuffle(rows.begin(), rows.end(), shuffle);
                    for (int i : rows) table.Put(i, std::to_string(i) + "\n");
                }
            });
        for (std::thread& t : threads) t.join();
        table.Finish(kRows);
    }
    EXPECT_EQ(Read(file), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(GamesTableTest, ATableNotFinishedLeavesTheOldFile) {
    const fs::path file = dir_ / "games.csv";
    std::ofstream(file) << "old\n";
    {
        GamesTable table(file, "new\n");
        table.Put(1, "1\n");  // row 0 never comes
        table.Put(2, "2\n");
    }
    EXPECT_EQ(Read(file), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_THROW(GamesTable(dir_ / "missing" / "games.csv", "x\n"), std::runtime_error);
}

}  // namespace
