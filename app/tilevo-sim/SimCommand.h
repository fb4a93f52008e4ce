#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tile::SimApp {

// `tilevo-sim [options]`: plays the games, writes the results into --out and prints where they
// went. Exit status 0 when done, 2 on bad options or input (nothing simulated), 1 when the
// plots cannot be drawn. terminal tells whether progress may be drawn on err.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool terminal);

}  // namespace Tile::SimApp
