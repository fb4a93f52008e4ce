#pragma once

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tile::SimApp {

// games.csv written while the games are played: the workers hand in rows in any order, a writer
// thread puts them into the file in game order, and only a window of rows waits in memory. The
// file replaces the old one at Finish (temporary file, flush, sync, rename), so a run that fails
// leaves the old table.
class GamesTable {
public:
    // Throws std::runtime_error when the temporary file cannot be made.
    GamesTable(const std::filesystem::path& file, const std::string& header);
    // Without Finish, drops the temporary file.
    ~GamesTable();
    GamesTable(const GamesTable&) = delete;
    GamesTable& operator=(const GamesTable&) = delete;

    // Row `index` (from 0, each once), with its line end. From any thread; waits while the row is
    // a whole window ahead of the file.
    void Put(int index, std::string row);
    // Once every row up to `rows` is in: writes the rest and replaces the file. Throws
    // std::runtime_error when a write failed.
    void Finish(int rows);

private:
    void WriteRows();

    static constexpr int kWindow = 4096;
    std::filesystem::path _file;
    std::filesystem::path _temp;
    std::FILE* _out = nullptr;
    std::mutex _mutex;
    std::condition_variable _rowIn;
    std::condition_variable _rowOut;
    std::vector<std::string> _rows;  // by index % kWindow
    std::vector<char> _ready;
    int _written = 0;  // rows in the file
    int _end = -1;     // the row count once Finish was called
    bool _failed = false;
    std::thread _writer;
};

}  // namespace Tile::SimApp
