// tilevo-sim: plays whole games by bots on the game's own rules and writes their statistics
// and plots (docs/balance.md).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/tilevo-sim/SimCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Tile::SimApp::RunSimCommand(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
