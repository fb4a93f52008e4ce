#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace Tile::SimApp {

// A gnuplot process that reads its script from a socket, in `folder`, so that scripts name
// their files relative to it (the journey's and the sweep's plots). An argument vector, no
// shell.
class Gnuplot {
public:
    explicit Gnuplot(const std::filesystem::path& folder);
    ~Gnuplot();
    Gnuplot(const Gnuplot&) = delete;
    Gnuplot& operator=(const Gnuplot&) = delete;

    // Sends the script and lets gnuplot end once it has drawn; false when it cannot be sent.
    // Once per process.
    bool Send(const std::string& script);
    // Waits for gnuplot to end: the error, or empty when it drew.
    std::string Wait();
    // Send and Wait.
    std::string Draw(const std::string& script);

private:
    pid_t _pid = -1;
    int _socket = -1;
    bool _sent = false;
    std::string _error;  // when it could not start
};

}  // namespace Tile::SimApp
