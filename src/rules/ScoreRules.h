#pragma once

namespace Tile::Rules {

// The combo a game carries from drop to drop.
struct ComboState {
    int comboNum = 0;
    int comboDropNum = 0;
};

// Points of a drop and of its line clear, the all-clear bonus, the combo and the best score.
class ScoreRules {
public:
    static constexpr int kAllClearBonus = 300;

    // One point per cell placed.
    static int PlaceScore(int cells) { return cells; }
    // The line score of one clear; classic games multiply it by the combo before the clear.
    static int ClearScore(int lines, int combo, bool classic);
    // Only a classic clear that empties the board earns the bonus.
    static bool IsAllClear(bool classic, int filledCells) { return classic && filledCells == 0; }
    static ComboState AfterClear(ComboState combo) { return {combo.comboNum + 1, 0}; }
    // At every refill of the tray outside the tutorial: a combo outlives one refill without a
    // clear and closes at the second; closed tells that it just closed.
    static ComboState AfterRefill(ComboState combo, bool& closed);
    // Classic games and the tutorial keep a best score; journeys do not.
    static bool RaisesBest(bool keepsBest, int best, int score) {
        return keepsBest && best < score;
    }
};

}  // namespace Tile::Rules
