/*
 * Drafts a group of 8 by 8 starting maps from a seed. GenerateGroup owns one Draft, the random
 * source its helpers share by reference, so the order and number of draws decide the outcome: an
 * added or removed draw changes what a seed yields from there on. For each level MakeLevel picks a
 * pattern function, passes its map through Varied and OpenFullLines, draws again when the filled
 * cells are already in the used set, then adds the target. StartingMaps gathers the same kind of
 * set from existing groups, to be handed in as options.avoid.
 */
#include "app/tilevo-levels/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/LevelCurve.h"

namespace LevelTool {

using nlohmann::json;

namespace {

constexpr int N = 8;
// Cell values share one int: 0 is empty, 1 to 9 is a colour and 101 to 106 an item, so a non-zero
// value counts as filled.
constexpr int kColours = 9;
constexpr int kFirstItem = 101;
constexpr int kItemKinds = 6;

using Map = std::array<int, N * N>;

// The engine's number sequence is fixed by the C++ standard, but the results of the distributions
// and of std::shuffle are not, so one seed can give different groups under another standard
// library.
class Draft {
public:
    explicit Draft(uint32_t seed) : _rng(seed) {}

    // Both ends are included, and lo must not exceed hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(_rng) < p; }
    int Colour() { return Int(1, kColours); }

    std::mt19937& rng() { return _rng; }

private:
    std::mt19937 _rng;
};

// Rows are stored one after another from the top, so x = 2, y = 1 is index 10. Both coordinates
// must lie in 0 to 7.
int& At(Map& m, int x, int y) {
    return m[static_cast<size_t>(y * N + x)];
}

int Filled(const Map& m) {
    return static_cast<int>(std::count_if(m.begin(), m.end(), [](int v) { return v != 0; }));
}

// Small blocks in the left half mirrored onto the right half, and in one of three drafts onto
// the lower half as well.
Map Mirrored(Draft& d, int cells) {
    Map m{};
    const bool fourWay = d.Chance(0.35f);
    const int colours[2] = {d.Colour(), d.Colour()};
    constexpr int kPieces[][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    // Pieces may overlap and add nothing, so the filled cells are counted afresh before each one,
    // and 40 pieces end the loop even when the goal is not met. The last piece can overshoot: 2 by
    // 2 in a four-way draft fills up to 16 cells.
    for (int piece = 0; Filled(m) < cells && piece < 40; ++piece) {
        const auto& size = kPieces[d.Int(0, 3)];
        // The piece stays within columns 0 to 3, so its reflection at N - 1 - x lands in columns 4
        // to 7. Without the vertical mirror y starts at 1, and the top row stays empty.
        const int x = d.Int(0, 4 - size[0]);
        const int y = fourWay ? d.Int(0, 4 - size[1]) : d.Int(1, 8 - size[1]);
        const int c = colours[piece % 2];
        for (int dx = 0; dx < size[0]; ++dx)
            for (int dy = 0; dy < size[1]; ++dy) {
                const int cx = x + dx;
                const int cy = y + dy;
                At(m, cx, cy) = At(m, N - 1 - cx, cy) = c;
                if (fourWay) At(m, cx, N - 1 - cy) = At(m, N - 1 - cx, N - 1 - cy) = c;
            }
    }
    return m;
}

// A ring at some distance from the edge, broken where lines would close.
Map Frame(Draft& d, int cells) {
    Map m{};
    // The budget only steers the size of the ring. Once the gates are cut, inset 0 leaves 20
    // cells, inset 1 leaves 12 and inset 2 just the four corners.
    const int inset = cells > 16 ? 0 : d.Int(1, 2);
    const int c = d.Colour();
    for (int i = inset; i < N - inset; ++i) {
        At(m, i, inset) = c;
        At(m, i, N - 1 - inset) = c;
        At(m, inset, i) = c;
        At(m, N - 1 - inset, i) = c;
    }
    // Gates in the middle of every side keep the lines open.
    for (int g : {3, 4}) {
        At(m, g, inset) = 0;
        At(m, g, N - 1 - inset) = 0;
        At(m, inset, g) = 0;
        At(m, N - 1 - inset, g) = 0;
    }
    return m;
}

// Every other row (or column) from the bottom, each with a gap.
Map Stripes(Draft& d, int cells) {
    Map m{};
    const bool vertical = d.Chance(0.5f);
    // At most 7 of 8 cells, so no stripe closes its line. With cells = 20 the length is 6, and
    // four stripes are drawn, 24 cells, because the budget is checked before a stripe and not
    // after it.
    const int length = std::clamp(cells / 3, 3, 7);
    int k = 0;
    for (int line = N - 1; line >= 0 && k * length < cells; line -= 2, ++k) {
        const int c = d.Colour();
        // Stripes start at alternate ends, so their gaps fall on opposite sides in turn.
        const int start = (k % 2 == 0) ? 0 : N - length;
        for (int i = start; i < start + length; ++i) {
            if (vertical)
                At(m, line, N - 1 - i) = c;
            else
                At(m, i, line) = c;
        }
    }
    return m;
}

// A staircase climbing from one bottom corner.
Map Steps(Draft& d, int cells) {
    Map m{};
    const bool fromLeft = d.Chance(0.5f);
    // Column x is height - x tall: cells = 16 gives height 5 and columns of 5, 4, 3, 2 and 1, 15
    // cells in all. The cap of 7 leaves the tallest column and the bottom row one cell short of
    // full.
    const int height = std::clamp(cells / 4 + 1, 2, 7);
    for (int x = 0; x < N - 1; ++x) {
        const int h = height - x;
        if (h <= 0) break;
        const int c = (x % 2 == 0) ? 6 : 5;
        for (int y = N - h; y < N; ++y) At(m, fromLeft ? x : N - 1 - x, y) = c;
    }
    return m;
}

// Letters of five columns and six rows, drawn in one colour in the middle of the board.
constexpr const char* kLetters[][6] = {
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#....", "#....", "#....", "#....", "#....", "####."},  // L
    {"#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"},  // X
    {".###.", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {".####", "#....", "#....", "#....", "#....", ".####"},  // C
    {"####.", "#....", "###..", "#....", "#....", "####."},  // E
    {"#####", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {"#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"####.", "#...#", "####.", "#...#", "#...#", "####."},  // B
};

// The budget has no name because the glyph sets the size; the parameter is there to fit Family.
// With offsets of 1 or 2 the letter reaches column 6 and row 7 at most, so it stays on the board.
Map Letter(Draft& d, int) {
    Map m{};
    const auto& glyph = kLetters[d.Int(0, static_cast<int>(std::size(kLetters)) - 1)];
    const int ox = d.Int(1, 2);
    const int oy = d.Int(1, 2);
    const int c = d.Colour();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            if (glyph[y][x] == '#') At(m, ox + x, oy + y) = c;
    return m;
}

// Columns of different heights standing on the floor.
Map Pillars(Draft& d, int cells) {
    Map m{};
    const int start = d.Int(0, 1);
    int left = cells;
    for (int x = start; x < N && left > 0; x += 2) {
        // The budget can cut the last pillar short: with cells = 10 and draws of 6 and 5 the
        // heights are 6 and 4. There is room for four pillars, so low draws can end below the
        // budget.
        const int h = std::min(d.Int(2, 6), left);
        const int c = d.Colour();
        for (int y = N - h; y < N; ++y) At(m, x, y) = c;
        left -= h;
    }
    return m;
}

// Checkered squares in the four corners.
Map Corners(Draft& d, int cells) {
    Map m{};
    const int size = cells > 14 ? 3 : 2;
    const int c1 = d.Colour();
    const int c2 = d.Colour();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            // At size 3 the odd squares are skipped, which leaves five cells per corner, all in
            // c1, 20 in total. At size 2 the odd squares take c2 and the total is 16.
            if ((x + y) % 2 && size == 3) continue;
            const int c = (x + y) % 2 ? c2 : c1;
            At(m, x, y) = c;
            At(m, N - 1 - x, y) = c;
            At(m, x, N - 1 - y) = c;
            At(m, N - 1 - x, N - 1 - y) = c;
        }
    return m;
}

// A plus or a diamond around the centre.
Map Cross(Draft& d, int cells) {
    Map m{};
    const int c = d.Colour();
    // A budget below 14 settles the choice without spending a draw, since || stops at the first
    // true operand. The plus comes to 16 cells once its centre is opened.
    if (cells < 14 || d.Chance(0.5f)) {
        for (int i = 1; i < N - 1; ++i) {
            At(m, 3, i) = c;
            At(m, 4, i) = c;
            At(m, i, 3) = c;
            At(m, i, 4) = c;
        }
        for (int i : {3, 4})
            for (int j : {3, 4}) At(m, i, j) = 0;
    } else {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float dx = std::fabs(x - 3.5f);
                const float dy = std::fabs(y - 3.5f);
                // dx + dy is a whole number here, so the tolerance admits just the sum 3: (0.5,
                // 2.5), (1.5, 1.5) and (2.5, 0.5) in each quarter, 12 cells.
                if (std::fabs(dx + dy - 3.0f) < 0.6f) At(m, x, y) = c;
            }
    }
    return m;
}

// Small pictures of six rows and up to six columns, drawn in two colours ('#' and '+').
constexpr const char* kPictures[][6] = {
    {".#.#..", "######", "######", ".####.", "..##..", "......"},  // heart
    {"..#...", ".###..", "#####.", "..#...", "..#...", "..#..."},  // arrow
    {"..##..", ".####.", "######", "+....+", "+.++.+", "++++++"},  // house
    {".####.", "#.##.#", "######", "#+..+#", ".#++#.", "..##.."},  // face
    {"..#...", ".###..", "#####.", ".###..", "#####.", "..+..."},  // tree
    {"#####.", "#####+", "#####+", ".###..", "..#...", ".###.."},  // cup
    {"..#...", "..##..", "..#.#.", "..#...", "###...", "###..."},  // note
    {".##...", "#..#..", ".##...", "..#...", "..##..", "..#..."},  // key
    {"..#...", "#.#.#.", ".###..", "#####.", ".###..", "#.#.#."},  // star
    {"..#...", ".###..", "..#...", "#.#.#.", ".###..", "..#..."},  // anchor
    {"......", ".####.", "##++##", "######", ".#..#.", "......"},  // car
    {"..##..", "..##..", "######", "..##..", "..##..", ".#..#."},  // figure
};

Map Picture(Draft& d, int) {
    Map m{};
    const auto& picture = kPictures[d.Int(0, static_cast<int>(std::size(kPictures)) - 1)];
    const int ox = d.Int(0, 2);
    const int oy = d.Int(0, 2);
    const int c1 = d.Colour();
    const int c2 = d.Colour();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const char ch = picture[y][x];
            if (ch != '.') At(m, ox + x, oy + y) = ch == '#' ? c1 : c2;
        }
    return m;
}

// Two walls along the board with a channel between them, each wall broken by a gate.
Map Channel(Draft& d, int cells) {
    Map m{};
    const bool vertical = d.Chance(0.5f);
    const int width = d.Int(2, 3);
    // Leaves room for the second wall: with width 3, first is at most 3 and the other wall at most
    // 7, the last line.
    const int first = d.Int(0, N - 2 - width);
    const int length = std::clamp(cells / 2, 3, N - 1);
    const int c = d.Colour();
    for (int wall : {first, first + width + 1}) {
        const int start = d.Int(0, N - length);
        // Each wall draws its own gate, which may fall on an end and then shortens the wall
        // instead of splitting it.
        const int gate = start + d.Int(0, length - 1);
        for (int i = start; i < start + length; ++i) {
            if (i == gate) continue;
            if (vertical)
                At(m, wall, i) = c;
            else
                At(m, i, wall) = c;
        }
    }
    return m;
}

using Family = Map (*)(Draft&, int);
// MakeLevel draws an index into this table, so reordering or adding entries changes what a seed
// yields. The table must hold more than three families, or the search for one outside recent could
// run forever.
constexpr Family kFamilies[] = {Mirrored, Frame,   Stripes, Steps,   Letter,
                                Picture,  Channel, Pillars, Corners, Cross};

// The same design seen in a mirror, upside down or moved by a cell where it has room.
Map Varied(Draft& d, const Map& m) {
    Map out = m;
    if (d.Chance(0.5f)) {
        Map t{};
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) At(t, N - 1 - x, y) = At(out, x, y);
        out = t;
    }
    if (d.Chance(0.3f)) {
        Map t{};
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) At(t, x, N - 1 - y) = At(out, x, y);
        out = t;
    }
    const int dx = d.Int(-1, 1);
    const int dy = d.Int(-1, 1);
    Map t{};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (!At(out, x, y)) continue;
            const int nx = x + dx;
            const int ny = y + dy;
            // One filled cell pushed off the board cancels the whole move, so a shape is never
            // cropped.
            if (nx < 0 || ny < 0 || nx >= N || ny >= N) return out;
            At(t, nx, ny) = At(out, x, y);
        }
    return t;
}

// Opens one cell of every full row and column.
void OpenFullLines(Map& m) {
    // Cells are only ever cleared, so one pass is enough. The factors 3 and 5 have no common
    // divisor with 8, which spreads the gaps: full rows 0, 1 and 2 open at x = 2, 5 and 0.
    for (int k = 0; k < N; ++k) {
        bool row = true;
        bool column = true;
        for (int j = 0; j < N; ++j) {
            row &= At(m, j, k) != 0;
            column &= At(m, k, j) != 0;
        }
        if (row) At(m, (k * 3 + 2) % N, k) = 0;
        if (column) At(m, k, (k * 5 + 3) % N) = 0;
    }
}

// The difficulty of level i of count: a rise along the journey, easier every fifth level and
// gentle at the start.
float LevelDifficulty(float base, int i, int count) {
    const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    // For base 0 and i = 14 of 30, d is 0.15 + 0.5 * 14 / 29 = 0.39, and the fifth-level factor
    // brings it to about 0.22. The first three levels are capped at 0.1, 0.15 and 0.2.
    float d = 0.15f + 0.35f * base + 0.5f * along;
    if (i % 5 == 4) d *= 0.55f;
    if (i < 3) d = std::min(d, 0.1f + 0.05f * static_cast<float>(i));
    return std::clamp(d, 0.0f, 1.0f);
}

// The key under which maps are compared. StartingMaps builds its keys with the same MapCells, so
// both can live in one set.
uint64_t Cells(const Map& m) {
    return MapCells(std::vector<int>(m.begin(), m.end()));
}

// recent: the families of the last levels, which the next one does not repeat; used: the maps
// taken so far, which no level takes again while another draw can avoid it.
json MakeLevel(Draft& d, int id, float difficulty, double curve, bool collect,
               std::deque<int>& recent, std::set<uint64_t>& used) {
    constexpr int kDraws = 400;
    // Difficulty 0 asks for 6 cells and 1 for 26. The patterns take this as a goal, not an exact
    // count.
    const int cells = 6 + static_cast<int>(difficulty * 20);
    Map m{};
    // When all 400 draws fail, m keeps the last one, the level takes it even though its map was
    // used, and recent stays as it was.
    for (int draw = 0; draw < kDraws; ++draw) {
        int family = 0;
        do {
            family = d.Int(0, static_cast<int>(std::size(kFamilies)) - 1);
        } while (std::find(recent.begin(), recent.end(), family) != recent.end());
        m = Varied(d, kFamilies[family](d, cells));
        OpenFullLines(m);
        if (!used.count(Cells(m)) && Filled(m) > 0) {
            recent.push_back(family);
            if (recent.size() > 3) recent.pop_front();
            break;
        }
    }
    // Recorded before the items go in, which is fine because they replace blocks with other
    // non-zero values and leave the filled cells as they are.
    used.insert(Cells(m));

    json target = {{"Score", 0}, {"Collects", json::array()}};
    if (collect) {
        const int kinds = difficulty < 0.35f ? 1 : difficulty < 0.7f ? 2 : 3;
        std::vector<int> ids(kItemKinds);
        for (int k = 0; k < kItemKinds; ++k) ids[static_cast<size_t>(k)] = kFirstItem + k;
        std::shuffle(ids.begin(), ids.end(), d.rng());
        for (int k = 0; k < kinds; ++k) {
            // At difficulty 0.5 there are two kinds, each wanted 3 + 5 + (0 to 2), so 8 to 10
            // times.
            const int count =
                std::clamp(3 + static_cast<int>(difficulty * 10) + d.Int(0, 2), 3, 20);
            target["Collects"].push_back({{"Id", ids[static_cast<size_t>(k)]}, {"Count", count}});
        }
        // A few of the pattern's blocks already hold the wanted items.
        std::vector<int> filled;
        for (int i = 0; i < N * N; ++i)
            if (m[static_cast<size_t>(i)]) filled.push_back(i);
        std::shuffle(filled.begin(), filled.end(), d.rng());
        const int onMap = std::min<int>(static_cast<int>(filled.size()), d.Int(1, 3));
        // The wanted items are dealt in turn; with a single kind the chosen blocks all hold the
        // same item.
        for (int k = 0; k < onMap; ++k)
            m[static_cast<size_t>(filled[static_cast<size_t>(k)])] =
                ids[static_cast<size_t>(k % kinds)];
    } else {
        // Each block on the map raises the goal by 3. Difficulty 0.5 with 16 filled cells gives
        // 100 + 250 + 48 = 398, which the next line rounds to the nearest ten, 400.
        const int score = 100 + static_cast<int>(difficulty * 500) + 3 * Filled(m);
        target["Score"] = (score + 5) / 10 * 10;
    }
    return {{"Id", id},
            {"Type", collect ? 1 : 0},
            {"Curve", curve},
            {"Map", MapRows(std::vector<int>(m.begin(), m.end()))},
            {"Target", target}};
}

}  // namespace

json GenerateGroup(const GenerateOptions& options) {
    Draft d(options.seed);
    json levels = json::array();
    std::deque<int> recent;
    std::set<uint64_t> used = options.avoid;
    // JourneyCurve returns one value per level, which keeps curve[i] in range in the loop.
    const std::vector<double> curve = JourneyCurve(options.count, options.difficulty);
    for (int i = 0; i < options.count; ++i) {
        // Score first, then collect; afterwards a mix that never runs three of a kind.
        bool collect = i == 1 || (i > 1 && d.Chance(0.45f));
        // Two equal types in a row force the other one. The chance above is drawn either way, so
        // the override does not shift later draws.
        if (levels.size() >= 2 &&
            levels[levels.size() - 1]["Type"] == levels[levels.size() - 2]["Type"])
            collect = levels.back()["Type"] == 0;
        levels.push_back(MakeLevel(d, i + 1, LevelDifficulty(options.difficulty, i, options.count),
                                   curve[static_cast<size_t>(i)], collect, recent, used));
    }
    return {{"Name", options.name}, {"Levels", levels}};
}

std::set<uint64_t> StartingMaps(const std::filesystem::path& folder, const std::string& except) {
    std::set<uint64_t> maps;
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error(folder.string() + " is not a folder of level groups");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        // The group being drafted again has to be left out: its own earlier maps would otherwise
        // be refused, and the same options would give another draft.
        if (entry.path().extension() != ".json" || name == "default" || name == except) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::string> problems;
        // The compiled form is needed because its Map reads as a flat list of integers, which
        // MapCells takes. A group with problems ends the scan with an exception, so the set
        // returned is never a partial one.
        const json group = Compile(json::parse(in), problems);
        if (!problems.empty())
            throw std::runtime_error(entry.path().string() + ": " + problems.front());
        for (const json& level : group.value("Levels", json::array()))
            maps.insert(MapCells(level.at("Map").get<std::vector<int>>()));
    }
    return maps;
}

}  // namespace LevelTool
