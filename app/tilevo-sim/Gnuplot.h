#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace Tile::SimApp {

// A gnuplot process that reads its commands from a socket, started before its data is ready:
// it loads and sets up its PNG terminal (fonts and all) while the games play, so that drawing
// at the end costs only the drawing, and several plots draw at once. Runs in `folder`, so that
// scripts name their files relative to it. An argument vector, no shell.
class Gnuplot {
public:
    explicit Gnuplot(const std::filesystem::path& folder);
    ~Gnuplot();
    Gnuplot(const Gnuplot&) = delete;
    Gnuplot& operator=(const Gnuplot&) = delete;

    // Sends the script, lets gnuplot end and waits for it: the error, or empty when it drew.
    // Once per process.
    std::string Draw(const std::string& script);

private:
    std::string Finish();

    pid_t _pid = -1;
    int _socket = -1;
    std::string _error;  // when it could not start
};

}  // namespace Tile::SimApp
