#pragma once

#include <ostream>

namespace Tile::SimApp {

// One line redrawn in place: "[#####.....]  512/1000 games". Draws only on a terminal.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool terminal) : _out(out), _terminal(terminal) {}
    void Show(int done, int total);
    // Ends the line once something was drawn.
    void Finish();

private:
    std::ostream& _out;
    bool _terminal;
    bool _drawn = false;
    int _lastFilled = -1;
    int _lastDone = -1;
};

}  // namespace Tile::SimApp
