// The board and tray views inside the game scene: layout, preview, line removal and fit tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "src/core/BgGradient.h"
#include "src/core/FlyItems.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/data/LevelData.h"
#include "src/logic/BoardData.h"
#include "src/logic/ShapeDatas.h"
#include "src/persistence/SimpleEncrypt.h"
#include "src/scenes/GameScene.h"
#include "src/script/GameHost.h"

namespace {

using Tile::TileGloble;

// The fixture runs a whole game scene in classic mode, so the tests act on the same board and tray
// objects the game uses. Both pointers are borrowed from the running scene, and game_ keeps that
// scene alive for the length of a test.
class BoardAndTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Tile::Script::GameHost>(
            Tile::Script::GameHostOptions{std::nullopt, 2, &Tile::Scenes::RegisterGameScene, {}});
        // With 3 the player counts as past the tutorial, so StartClassic opens an ordinary classic
        // game. It has to be set before that call.
        TileGloble::PlayerData().GuideIndex = 3;
        TileGloble::StartClassic();
        // Two seconds of simulated time bring the scene up. The instances are looked up after
        // that, because they belong to the scene.
        game_->host().Advance(2.0);
        board_ = Tile::TileBoard::Instance();
        tray_ = Tile::TileShapes::Instance();
    }
    // Paints the board from eight strings of eight characters, the first string being row y = 0 at
    // the top. Shorter input would be read past its end, as nothing here checks the lengths.
    void Board(const std::vector<std::string>& rows) {
        Tile::Logic::BoardData data(8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                // A dot is an empty cell, a digit is its own block id and a capital letter is an
                // item id from 101 up: '5' gives 5, 'A' gives 101 and 'C' gives 103. Even 'Z', at
                // 126, fits the byte.
                data.Data(x, y) = static_cast<uint8_t>(c == '.'   ? 0
                                                       : c >= 'A' ? 101 + (c - 'A')
                                                                  : c - '0');
            }
        board_->FillBoard(data);
    }
    // Puts a catalogue shape into tray slot k and returns the tray's own object. A second call for
    // the same slot changes the shape behind an earlier reference, so use one shape per slot at a
    // time.
    Tile::TileShape& Slot(int k, int shapeId) {
        Tile::TileShape& s = *tray_->shapes[static_cast<size_t>(k)];
        s.SetShapeData(shapeId, 1);
        return s;
    }
    // Cells whose look differs from an untouched filled or empty cell.
    int Changed() const {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const auto* b = board_->GetBlock(x, y);
                // A cell adds at most one, even when both conditions hold. An empty cell counts as
                // soon as its image is no longer fully transparent.
                n += b->isTryDrop || (b->blockID == 0 && b->blockImage->color().a != 0);
            }
        return n;
    }

    std::unique_ptr<Tile::Script::GameHost> game_;
    Tile::TileBoard* board_ = nullptr;
    Tile::TileShapes* tray_ = nullptr;
};

TEST_F(BoardAndTrayTest, TrayCellsAreCentredOnTheirSlot) {
    // The expected offsets are looked up by the cell's column and row inside the shape, so each
    // list is as long as the shape is wide or high.
    struct Case {
        int shapeId;
        std::vector<float> xs;
        std::vector<float> ys;
    };
    // Cells lie 60 apart around the slot's centre. Three columns give -60, 0 and 60, while two
    // rows give 30 and -30, with y falling as cellY grows. Odd and even sizes are both covered,
    // since an even count has no cell on the centre.
    for (const Case& c : {Case{17, {-60, 0, 60}, {30, -30}}, Case{2, {-30, 30}, {0}},
                          Case{35, {-60, 0, 60}, {60, 0, -60}}}) {
        // The same slot takes the three shapes in turn, so cells left over from a larger shape
        // would turn up here with an index the shorter lists don't have.
        Tile::TileShape& s = Slot(0, c.shapeId);
        for (auto* cell : s.Blocks()) {
            const auto p = cell->transform().anchoredPosition();
            EXPECT_FLOAT_EQ(p.x, c.xs[static_cast<size_t>(cell->cellX)]) << c.shapeId;
            EXPECT_FLOAT_EQ(p.y, c.ys[static_cast<size_t>(cell->cellY)]) << c.shapeId;
        }
    }
}

TEST_F(BoardAndTrayTest, AnLShapeWithAnEmptyCornerStillUsesItAsFirstCell) {
    Tile::TileShape& s = Slot(0, 14);  // .X/XX
    // firstBlock is the cell at column 0, row 0 of the shape's bounding box. It exists even where
    // the shape has a hole, though inactive, and Blocks() leaves it out, which gives 3 cells
    // instead of 4.
    ASSERT_NE(s.firstBlock, nullptr);
    EXPECT_FALSE(s.firstBlock->activeSelf());
    EXPECT_EQ(s.firstBlock->name(), "Block_0-0");
    EXPECT_EQ(s.Blocks().size(), 3u);
}

TEST_F(BoardAndTrayTest, SavedOffersLeaveEmptySlotsAndTheGameOverTestIgnoresAnEmptyTray) {
    // Id 0 stands for an empty slot and must stay in its place. If it were skipped, shape 7 would
    // move from slot 1 to slot 0.
    tray_->SetShapes({0, 7, 0});
    EXPECT_EQ(tray_->GetShapeId(0), 0);
    EXPECT_EQ(tray_->GetShapeId(1), 7);
    EXPECT_EQ(tray_->GetShapeId(2), 0);
    Board(std::vector<std::string>(8, "11111111"));
    // The one shape on offer has no room on a full board, so the check fails and also shows the
    // no-space notice.
    EXPECT_FALSE(tray_->CheckCanDrop());
    EXPECT_TRUE(tray_->objNoSpace->activeSelf());
    // The board is still full here, so the check can pass only because the restarted tray has no
    // shape left to place. The same call hides the notice again.
    tray_->OnRestart();
    EXPECT_TRUE(tray_->CheckCanDrop());
    EXPECT_FALSE(tray_->objNoSpace->activeSelf());
}

TEST_F(BoardAndTrayTest, EveryCatalogShapeFitsAnEmptyBoardAndNoneAFullOne) {
    Board(std::vector<std::string>(8, "........"));
    for (int id = 1; id <= 50; ++id) EXPECT_TRUE(board_->CheckCanDrop(Slot(0, id))) << id;
    Board(std::vector<std::string>(8, "22222222"));
    // Shape 1 is a single cell, so one hole anywhere in the full board would be enough to make
    // this loop fail.
    for (int id = 1; id <= 50; ++id) EXPECT_FALSE(board_->CheckCanDrop(Slot(0, id))) << id;
}

TEST_F(BoardAndTrayTest, PreviewsThatLeaveTheBoardOrOverlapChangeNothing) {
    Board({"........", "........", "........", "........", "........", "........", "........",
           ".3......"});
    Tile::TileShape& bar = Slot(0, 6);  // four wide
    // Starting at column 5, four cells would cover columns 5 to 8, and the last column is 7.
    EXPECT_FALSE(board_->OnShapeDrag(bar, *board_->GetBlock(5, 0)));
    EXPECT_EQ(Changed(), 0);
    // Here the bar lies inside the board but covers columns 0 to 3 of row 7, where (1, 7) is
    // already filled.
    EXPECT_FALSE(board_->OnShapeDrag(bar, *board_->GetBlock(0, 7)));
    EXPECT_EQ(Changed(), 0);
    EXPECT_TRUE(board_->lightingBlocks().empty());
    // Columns 2 to 5 of row 3 are free, so four cells show the preview. The row would hold 4 of
    // its 8 cells, which completes no line and leaves tryFillBlocks empty.
    EXPECT_TRUE(board_->OnShapeDrag(bar, *board_->GetBlock(2, 3)));
    EXPECT_EQ(Changed(), 4);
    EXPECT_TRUE(board_->tryFillBlocks().empty());
    board_->CancelLightingBlocks();
    EXPECT_EQ(Changed(), 0);
}

TEST_F(BoardAndTrayTest, ALineHighlightShowsTheShapeAndCancelRestoresEachCellOnce) {
    // Row 7 and column 7 wait for (7, 7); their crossing cell is highlighted once.
    Board({".......4", ".......4", ".......4", ".......4", ".......4", ".......4", ".......4",
           "5555555."});
    Tile::TileShape& dot = Slot(0, 1);
    // Taken before the drag, because the preview replaces the sprite and the original could not be
    // read back afterwards.
    const auto* original = board_->GetBlock(7, 0)->blockImage->sprite();
    ASSERT_TRUE(board_->OnShapeDrag(dot, *board_->GetBlock(7, 7)));
    // Seven filled cells in the row and seven in the column make 14. The crossing at (7, 7) is the
    // empty cell the dot itself would fill.
    EXPECT_EQ(board_->tryFillBlocks().size(), 14u);
    EXPECT_EQ(board_->GetBlock(7, 0)->blockImage->sprite(), dot.blockImage);
    board_->CancelLightingBlocks();
    EXPECT_EQ(board_->GetBlock(7, 0)->blockImage->sprite(), original);
    // The preview changes looks, not contents: the block ids are the same after it as before.
    EXPECT_EQ(board_->GetBlock(7, 0)->blockID, 4);
    EXPECT_EQ(board_->GetBlock(7, 7)->blockID, 0);
}

TEST_F(BoardAndTrayTest, TheScorePositionMovesOnlyAlongAxesWithTwoOrMoreLines) {
    Board({"........", "........", "........", "........", "........", "11111111", "........",
           "........"});
    // The position is both input and output. One broken row leaves it as it was passed in, so the
    // score appears where the caller put it.
    engine::Vector3 pos{3.2f, -1.0f, 0};
    EXPECT_EQ(board_->CheckAndBreakLines(1, pos), 1);
    EXPECT_FLOAT_EQ(pos.x, 3.2f);
    EXPECT_FLOAT_EQ(pos.y, -1.0f);
    board_->UpdateData();

    Board({"........", "........", "11111111", "........", "........", "........", "11111111",
           "........"});
    pos = {3.2f, -1.0f, 0};
    EXPECT_EQ(board_->CheckAndBreakLines(1, pos), 2);
    // Rows 2 and 6 break together, so y moves to the midpoint between their centres. No column
    // breaks, so x keeps its 3.2.
    const float expected =
        (board_->GetBlock(0, 2)->CenterPos().y + board_->GetBlock(0, 6)->CenterPos().y) / 2;
    EXPECT_FLOAT_EQ(pos.y, expected);
    EXPECT_FLOAT_EQ(pos.x, 3.2f);
}

TEST_F(BoardAndTrayTest, AnItemAtACrossingIsCollectedOnce) {
    // The A at (7, 0) belongs to both row 0 and column 7. Collecting items line by line without
    // remembering the cell would put it in the list twice.
    Board({"1111111A", ".......2", ".......2", ".......2", ".......2", ".......2", ".......2",
           ".......2"});
    engine::Vector3 pos{};
    EXPECT_EQ(board_->CheckAndBreakLines(1, pos), 2);
    ASSERT_EQ(board_->lstCollectItems.size(), 1u);
    EXPECT_EQ(board_->lstCollectItems[0].ItemId, 101);
}

TEST_F(BoardAndTrayTest, ALevelMapIsReadRowByRowFromTheTop) {
    Tile::LevelData level;
    // The first eight map entries are the top row, and entry 8 is the cell at (0, 1). Reading
    // column by column would put the fives in column 0 and fail at Data(1, 0).
    for (int i = 0; i < 8; ++i) level.Map[static_cast<size_t>(i)] = 5;
    board_->FillLevel(level);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(board_->boardData->Data(x, 0), 5);
    EXPECT_EQ(board_->boardData->Data(0, 1), 0);
    EXPECT_EQ(board_->fillBlocks, 8);
}

TEST(GroupLevelsTest, ALevelResourceSavedWithATrailingNewlineLoads) {
    const std::string plain = R"({"Levels":[{"Id":4}]})";
    const std::string cipher = FrameWork::SimpleEncrypt::EncryptStr(plain);
    // White space at either end is not part of the cipher text. It must not reach the decryption,
    // whether it is a line feed, a carriage return pair or leading blanks.
    for (const std::string& text : {cipher + "\n", cipher + "\r\n", "  " + cipher + " \n"}) {
        const Tile::GroupLevels group = Tile::GroupLevels::LoadFormEncryptStr(text);
        ASSERT_EQ(group.Count(), 1);
        EXPECT_EQ(group.Levels[0].Id, 4);
    }
}

TEST_F(BoardAndTrayTest, FlightsArriveOnTime) {
    auto* fly = Tile::FlyItems::instance;
    ASSERT_NE(fly, nullptr);
    // Stays -1 until the callback runs, so a flight that never lands gives a wrong difference
    // instead of passing by chance.
    int64_t arrived = -1;
    const int64_t start = engine::Time::frameCount();
    fly->NewCollectItem(nullptr, {0, 0, 0}, {80, 80}, {1, 1, 0},
                        [&] { arrived = engine::Time::frameCount(); });
    // Counted while the flying copy still exists. The count must be lower after landing, or copies
    // would pile up under the object.
    const size_t copies = fly->gameObject().childCount();
    // The flight takes 0.65 + 0.6 = 1.25 s, which is 75 frames at 60 a second, so 1.5 s runs past
    // its end.
    game_->host().Advance(1.5);
    // 0.65 s of pop and hover, then the 0.6 s flight.
    EXPECT_EQ(arrived - start, 75);
    EXPECT_LT(fly->gameObject().childCount(), copies);
    // Created after the child counts are compared, because this object becomes a child of the same
    // parent.
    engine::GameObject* source = engine::GameObject::Create("src", &fly->gameObject());
    auto* image = source->AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fly->NewItem_NoScale(*image, {0, 0, 0}, nullptr), 0.75f);
}

TEST(BgGradient, AVerticalGradientRunsFromStartAtTheBottomToEndAtTheTop) {
    engine::TestHost host;
    auto* go = engine::GameObject::Create("bg");
    auto* bg = go->AddComponent<Tile::BgGradient>();
    // Rows are counted from the bottom. Row 50 of 100 gives exactly one half, so the position is y
    // / height, and the last row, 99, stops just short of the end colour.
    const engine::Color bottom = bg->PixelColor(0, 0, 10, 100);
    const engine::Color middle = bg->PixelColor(0, 50, 10, 100);
    const engine::Color top = bg->PixelColor(0, 99, 10, 100);
    EXPECT_FLOAT_EQ(bottom.r, 1);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5);
    EXPECT_LT(top.r, 0.01f);
    bg->mosaic = true;
    // The mosaic darkens this pixel from 1 to 0.96 and leaves its alpha at 1.
    EXPECT_FLOAT_EQ(bg->PixelColor(1, 0, 10, 100).r, 0.96f);
    EXPECT_FLOAT_EQ(bg->PixelColor(1, 0, 10, 100).a, 1);
    bg->gradientType = Tile::BgGradient::GradientType::None;
    bg->mosaic = false;
    // Without a gradient the row no longer matters: row 70 would otherwise be well on its way to
    // black.
    EXPECT_FLOAT_EQ(bg->PixelColor(5, 70, 10, 100).r, 1);
}

// Outside the game's frame the window's bars carry the tinted gradient on: its end colours
// beyond the top and the bottom, the frame's own colour beside each row.
TEST(BgGradient, TheLetterboxContinuesTheTintedGradient) {
    engine::TestHost host;
    EXPECT_EQ(engine::Letterbox::RowColourAt(0.5f).b, 30 / 255.0f);  // the plain bars
    auto* go = engine::GameObject::Create("bg");
    auto* image = go->AddComponent<engine::Image>();
    // Only red is tinted. Red therefore shows gradient times tint, while green shows the gradient
    // alone.
    image->SetColor({0.5f, 1, 1, 1});
    auto* bg = go->AddComponent<Tile::BgGradient>();
    bg->bgImage = image;
    bg->SetGradientColor();
    EXPECT_TRUE(engine::Letterbox::TakeChanged());
    // Heights run from 0 at the frame's bottom to 1 at its top, and values outside are held to the
    // nearer end. At -0.5 that is white, 1 x 0.5 = 0.5 in red.
    EXPECT_FLOAT_EQ(engine::Letterbox::RowColourAt(-0.5f).r, 0.5f);  // white at the bottom
    EXPECT_FLOAT_EQ(engine::Letterbox::RowColourAt(0.5f).r,
                    bg->PixelColor(0, 50, 10, 100).r * 0.5f);
    EXPECT_FLOAT_EQ(engine::Letterbox::RowColourAt(0.5f).g, bg->PixelColor(0, 50, 10, 100).g);
    EXPECT_FLOAT_EQ(engine::Letterbox::RowColourAt(1.7f).g, 0);  // black at the top
    engine::Destroy(go);
    // Once the object is gone and a frame has run, the bars must return to their plain colour
    // instead of keeping the last gradient.
    host.Step();
    EXPECT_EQ(engine::Letterbox::RowColourAt(0.5f).b, 30 / 255.0f);
}

// The background is drawn for a backend that keeps pixels, rows from the top; one that drops
// them is handed none. Either way the image gets a texture of the screen's size.
TEST(BgGradient, DrawsThePictureOnlyForABackendThatKeepsPixels) {
    // Stands in for a graphics backend and notes what CreateTexture is handed, then passes the
    // call on so that TextureSize still works.
    class Recording : public engine::NullRenderer {
    public:
        explicit Recording(bool keeps) : keeps_(keeps) {}
        bool KeepsPixels() const override { return keeps_; }
        int CreateTexture(int width, int height, const uint8_t* rgba) override {
            // The bytes are copied during the call, because the buffer belongs to the caller and
            // need not outlive it.
            if (rgba) pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
            handedNull = rgba == nullptr;
            return NullRenderer::CreateTexture(width, height, rgba);
        }
        std::vector<uint8_t> pixels;
        bool handedNull = false;

    private:
        bool keeps_;
    };
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "keeps pixels" : "drops pixels");
        engine::TestHost host;
        // Six columns are more than the 4-wide pattern, so the repeat is exercised too.
        host.SetScreenSize(6, 3);
        Recording renderer(keeps);
        // Must come before SetGradientColor, which creates the texture with the current renderer.
        engine::Renderer::SetCurrent(&renderer);
        auto* go = engine::GameObject::Create("bg");
        auto* image = go->AddComponent<engine::Image>();
        auto* bg = go->AddComponent<Tile::BgGradient>();
        bg->bgImage = image;
        bg->SetGradientColor();
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(renderer.TextureSize(image->sprite()->page).x, 6);
        EXPECT_EQ(renderer.TextureSize(image->sprite()->page).y, 3);
        EXPECT_EQ(renderer.handedNull, !keeps);
        if (keeps) {
            ASSERT_EQ(renderer.pixels.size(), 6u * 3 * 4);
            // The first row is the top one; past the 4-wide pattern a row repeats it.
            const engine::Color top = bg->PixelColor(5, 2, 6, 3);
            EXPECT_EQ(renderer.pixels[5 * 4], static_cast<uint8_t>(top.r * 255.0f + 0.5f));
            const engine::Color bottom = bg->PixelColor(0, 0, 6, 3);
            // The buffer starts at the top while PixelColor counts from the bottom, so PixelColor
            // row 0 is buffer row 2. Byte 2 x 6 x 4 + 1 = 49 is the green of its first pixel.
            EXPECT_EQ(renderer.pixels[2 * 6 * 4 + 1],
                      static_cast<uint8_t>(bottom.g * 255.0f + 0.5f));
        }
        // The local renderer dies at the end of this round, so the current one has to point back
        // to the host's before that.
        engine::Renderer::SetCurrent(&host.renderer());
    }
}

}  // namespace
