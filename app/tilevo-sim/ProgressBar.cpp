/*
 * Draws simulation progress as a text bar that overwrites itself with a carriage return until
 * Finish ends the line.
 */
#include "app/tilevo-sim/ProgressBar.h"

#include <string>

#include <fmt/format.h>

namespace Tile::SimApp {

void ProgressBar::Show(int done, int total) {
    if (!_terminal || total <= 0 || done == _lastDone) return;
    constexpr int kWidth = 40;
    // 512 of 1000 gives 20 of 40 cells, rounded down. The product is taken in long long because
    // done * 40 could overflow an int.
    const int filled = static_cast<int>(static_cast<long long>(done) * kWidth / total);
    _lastDone = done;
    _lastFilled = filled;
    _out << fmt::format("\r[{0}{1}] {2:>{4}}/{3} games", std::string(filled, '#'),
                        std::string(kWidth - filled, '.'), done, total,
                        std::to_string(total).size())
         << std::flush;
    _drawn = true;
}

void ProgressBar::Finish() {
    if (_drawn) _out << "\n" << std::flush;
    _drawn = false;
}

}  // namespace Tile::SimApp
