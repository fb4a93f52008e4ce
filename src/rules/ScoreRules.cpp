/*
 * Scores a line clear and ages the combo between refills.
 */
#include "src/rules/ScoreRules.h"

#include "src/rules/TileConst.h"

namespace Tile::Rules {

int ScoreRules::ClearScore(int lines, int combo, bool classic) {
    const int score = TileConst::LineScore(lines);
    // Two lines at combo 3 give 30 + 30 * 3 = 120 in a classic game, otherwise 30.
    return classic && combo > 0 ? score + score * combo : score;
}

ComboState ScoreRules::AfterRefill(ComboState combo, bool& closed) {
    closed = false;
    if (combo.comboNum <= 0) return combo;
    ++combo.comboDropNum;
    if (combo.comboDropNum < 2) return combo;
    closed = true;
    return {};
}

}  // namespace Tile::Rules
