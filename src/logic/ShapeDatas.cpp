/*
 * Turns a text table into the shape catalogue and defines the id pools. The catalogue is built by
 * Init or on the first lookup, and a shape's id is its table position plus one, which lets Get
 * index directly. The pools hold ids rather than records, so they do not depend on the catalogue
 * being built. Rebuilding or resetting the catalogue invalidates record pointers handed out
 * earlier.
 */
#include "src/logic/ShapeDatas.h"

#include <iterator>
#include <string_view>

#include "engine/core/StaticResets.h"

namespace Tile::Logic {

namespace {

// The sizes must match the text, since Build uses them to allocate the grid and does not compare
// the two.
struct ShapeSource {
    int sizeX;
    int sizeY;
    std::string_view cells;  // rows top to bottom, '/' between rows
};

// Index i is shape id i + 1.
constexpr ShapeSource kShapes[] = {
    {1, 1, "X"},           {2, 1, "XX"},          {1, 2, "X/X"},         {3, 1, "XXX"},
    {1, 3, "X/X/X"},       {4, 1, "XXXX"},        {1, 4, "X/X/X/X"},     {5, 1, "XXXXX"},
    {1, 5, "X/X/X/X/X"},   {2, 2, "XX/XX"},       {2, 2, "XX/X."},       {2, 2, "X./XX"},
    {2, 2, "XX/.X"},       {2, 2, ".X/XX"},       {2, 2, "X./.X"},       {2, 2, ".X/X."},
    {3, 2, "XXX/XXX"},     {3, 2, "XX./.XX"},     {3, 2, ".XX/XX."},     {3, 2, "XXX/X.."},
    {3, 2, "X../XXX"},     {3, 2, "XXX/..X"},     {3, 2, "..X/XXX"},     {3, 2, ".X./XXX"},
    {3, 2, "XXX/.X."},     {2, 3, "XX/XX/XX"},    {2, 3, "X./XX/.X"},    {2, 3, ".X/XX/X."},
    {2, 3, "XX/X./X."},    {2, 3, "X./X./XX"},    {2, 3, "XX/.X/.X"},    {2, 3, ".X/.X/XX"},
    {2, 3, "X./XX/X."},    {2, 3, ".X/XX/.X"},    {3, 3, "XXX/XXX/XXX"}, {3, 3, "XXX/X../X.."},
    {3, 3, "X../X../XXX"}, {3, 3, "XXX/..X/..X"}, {3, 3, "..X/..X/XXX"}, {3, 3, ".X./XXX/.X."},
    {3, 3, "X../.X./..X"}, {3, 3, "..X/.X./X.."}, {3, 3, "XXX/.X./.X."}, {3, 3, ".X./.X./XXX"},
    {3, 3, "X../XXX/X.."}, {3, 3, "..X/XXX/..X"}, {3, 3, "XX./.X./.XX"}, {3, 3, ".XX/.X./XX."},
    {3, 3, "X../XXX/..X"}, {3, 3, "..X/XXX/X.."},
};

// Walks the text with a cursor. For id 18, "XX./.XX" fills (0,0) and (1,0), the slash moves to the
// start of row 1, then (1,1) and (2,1) are filled. Any character other than 'X' and '/' leaves its
// cell empty.
ShapeData Build(int id, const ShapeSource& source) {
    ShapeData shape(id, source.sizeX, source.sizeY);
    int x = 0;
    int y = 0;
    for (char c : source.cells) {
        if (c == '/') {
            ++y;
            x = 0;
            continue;
        }
        if (c == 'X') shape.SetData(x, y, 1);
        ++x;
    }
    return shape;
}

// The reference order for RandomKill, kept apart so a shuffled pool can be restored from it.
constexpr int kRandomKillOrder[] = {6, 7, 8, 9, 18, 21, 25, 27, 31, 33, 35, 36, 37, 38};

// Both ends are included, so RandomAll gets 42 ids and leaves out shapes 43 to 50. A first above
// last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

// clang-format off
std::vector<int> ShapeDatas::RandomAll = Range(1, 42);
// Together with RandomFill this covers ids 1 to 40 exactly once; an id moved between the two
// should leave the other.
std::vector<int> ShapeDatas::RandomNormal = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20,
    21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40};
std::vector<int> ShapeDatas::RandomFill = {6, 7, 8, 9, 17, 26, 35};
thread_local std::vector<int> ShapeDatas::RandomKill(std::begin(kRandomKillOrder), std::end(kRandomKillOrder));
// Shapes in RandomH1, RandomH2 and RandomH3 have exactly one, two and three filled cells in their
// top row.
std::vector<int> ShapeDatas::RandomH1 = {9, 7, 37, 30, 33, 21, 12, 15, 5, 3};
std::vector<int> ShapeDatas::RandomH2 = {26, 29, 31, 18, 10, 11, 13, 2};
std::vector<int> ShapeDatas::RandomH3 = {35, 36, 38, 17, 20, 22, 25, 4};
// The same idea turned sideways: RandomV1, RandomV2 and RandomV3 go by the number of filled cells
// in the left column. In shape 16 that single cell is the lower one.
std::vector<int> ShapeDatas::RandomV1 = {8, 6, 38, 31, 18, 22, 25, 16, 15, 4, 2};
std::vector<int> ShapeDatas::RandomV2 = {17, 20, 21, 27, 10, 11, 12, 3};
std::vector<int> ShapeDatas::RandomV3 = {35, 36, 37, 26, 29, 30, 33, 5};
std::vector<int> ShapeDatas::RandomComplex = {6, 7, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30,
    31, 32, 33, 34, 36, 37, 38, 39};
std::vector<int> ShapeDatas::RandomSimple = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16};
// The _Clear lists keep the same top-row or left-column counts but use only shapes of at most four
// cells.
std::vector<int> ShapeDatas::RandomH1_Clear = {5, 3, 15, 1};
std::vector<int> ShapeDatas::RandomV1_Clear = {4, 2, 15, 1};
std::vector<int> ShapeDatas::RandomH2_Clear = {10, 11, 13, 2};
std::vector<int> ShapeDatas::RandomV2_Clear = {10, 11, 12, 3};
// clang-format on

std::vector<ShapeData> ShapeDatas::_datas;
bool ShapeDatas::_built = false;

void ShapeDatas::Init() {
    std::vector<ShapeData> built;
    built.reserve(std::size(kShapes));
    for (size_t i = 0; i < std::size(kShapes); ++i)
        built.push_back(Build(static_cast<int>(i) + 1, kShapes[i]));
    // Replaces the catalogue only once the new one is complete.
    _datas = std::move(built);
    _built = true;
}

const std::vector<ShapeData>& ShapeDatas::Datas() {
    if (!_built) Init();
    return _datas;
}

const ShapeData* ShapeDatas::Find(int shapeId) {
    // Going through Datas builds the catalogue if needed, so Get works before Init. An id outside
    // the table, such as 0 or 51, ends in nullptr.
    for (const ShapeData& shape : Datas())
        if (shape.shapeId == shapeId) return &shape;
    return nullptr;
}

void ShapeDatas::ResetStatics() {
    _datas.clear();
    _built = false;
    // RandomKill is per thread, so this restores only the caller's copy.
    ResetKillOrder();
}

void ShapeDatas::ResetKillOrder() {
    RandomKill.assign(std::begin(kRandomKillOrder), std::end(kRandomKillOrder));
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::ShapeDatas);
