/*
 * Lays out a fixed picture of the game screen with the UiFactory builders and animates four pieces
 * of it. Build puts one DemoMotion on the canvas object and hands it to Hud and Board, which store
 * pointers to the widgets they create; its Update then drives those from the clock alone. The
 * board, the tray and most labels are constants, with no game state behind them.
 */
#include "app/tilevo/BoardDemoScene.h"

#include <fmt/format.h>

#include <cmath>

#include "app/tilevo/UiFactory.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace tilevo::app {

namespace {

// Side of a board cell in canvas units; eight of them make a 960-unit grid.
constexpr float kCell = 120;
constexpr Vector2 kBoardCentre{0, 160};

// Colour id per cell, row by row from the top; 0 empty, above 100 an item.
constexpr int kBoard[8][8] = {{0, 0, 3, 3, 0, 0, 0, 0}, {0, 0, 3, 0, 0, 6, 6, 0},
                              {1, 1, 1, 0, 0, 6, 0, 0}, {0, 0, 0, 0, 102, 0, 0, 0},
                              {4, 4, 0, 7, 7, 7, 0, 2}, {4, 0, 0, 7, 0, 5, 5, 2},
                              {8, 8, 9, 9, 0, 5, 5, 2}, {8, 8, 9, 9, 1, 1, 3, 3}};

// The cells are column and row offsets counted from 0, with rows going down. The x is the
// horizontal offset of the whole slot from the centre of the canvas.
struct TrayShape {
    int colour;
    std::vector<std::pair<int, int>> cells;
    float x;
};

// Keeps a few things moving so every frame draws something new: a flash on the last drop,
// a radial timer and a score that counts up.
class DemoMotion : public Component {
public:
    // The four pointers stay null until Hud or Board fills them, and Update skips any that is
    // still null.
    Image* flash = nullptr;
    Image* timer = nullptr;
    Text* score = nullptr;
    Image* bar = nullptr;

protected:
    void Update() override {
        float t = Time::time();
        // Maps the sine from -1..1 to an alpha of 0..1, one pulse about every 1.6 seconds.
        if (flash) flash->SetAlpha(0.5f + 0.5f * std::sin(t * 4));
        // The ring drains from full to empty in 5 seconds and starts again: at t = 6 the remainder
        // is 0.2 and the fill 0.8.
        if (timer) timer->SetFillAmount(1 - std::fmod(t / 5, 1.0f));
        // The bar swings between 0.35 and 0.65, so it is never empty or full.
        if (bar) bar->SetFillAmount(0.35f + 0.3f * (0.5f + 0.5f * std::sin(t)));
        // Counts up ten points a second from the 1260 that Hud shows first; at t = 3.25 the text
        // is 1292.
        if (score) score->SetText(fmt::format("{0}", 1260 + static_cast<int>(t * 10)));
    }
};

// Offsets are measured from the anchor given last, with y growing upwards: {0, 1} is the top left
// corner, so a button there needs a positive x and a negative y to move inwards. Children without
// an anchor are placed from the centre of their parent.
void Hud(GameObject* root, DemoMotion& motion) {
    Image* settings = MakeImage(root, "BtnSettings", "btn_blue", {90, -100}, {130, 120},
                                Image::Type::Sliced, {0, 1});
    MakeImage(&settings->gameObject(), "Icon", "icon_settings", {0, 6}, {80, 80});

    Image* best = MakeImage(root, "Best", "", {0, -80}, {300, 80}, Image::Type::Simple, {0.5f, 1});
    // With no sprite and a clear colour this image is an invisible group that positions the trophy
    // and the number together.
    best->SetColor(Color::clear());
    MakeImage(&best->gameObject(), "Trophy", "icon_trophy", {-80, 0}, {76, 76});
    Text* bestText = MakeText(&best->gameObject(), "BestScore", "2480", {40, 0}, {200, 70}, 52,
                              Color::FromRgb(0xFFD34A), TextAnchor::MiddleLeft);
    bestText->SetBold(true);
    bestText->SetOutline(Color::FromRgb(0x2A1760), 3);

    Text* score = MakeText(root, "Score", "1260", {0, -220}, {700, 150}, 130, Color::white(),
                           TextAnchor::MiddleCenter, {0.5f, 1});
    score->SetBold(true);
    score->SetGradient(Color::FromRgb(0xFFFFFF), Color::FromRgb(0xBFE4FF));
    score->SetOutline(Color::FromRgb(0x1D1450), 6);
    motion.score = score;

    // Target progress: a track with a filling bar.
    Image* track =
        MakeImage(root, "Track", "cell_bg", {0, -345}, {640, 44}, Image::Type::Simple, {0.5f, 1});
    // The bar is 10 units smaller than its track both ways, which leaves a rim of 5. It must be of
    // the Filled type for the fill amount set in Update to show.
    Image* bar = MakeImage(&track->gameObject(), "Bar", "btn_green", {0, 0}, {630, 34});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    motion.bar = bar;

    Image* undo = MakeImage(root, "BtnUndo", "btn_green", {-110, 120}, {170, 130},
                            Image::Type::Sliced, {1, 0});
    MakeImage(&undo->gameObject(), "Icon", "icon_undo", {0, 6}, {86, 86});
    // Placed from the button's centre, the badge reaches past its top right corner: 70 + 32 = 102
    // against a half width of 85.
    Image* badge =
        MakeImage(&undo->gameObject(), "Badge", "btn_red", {70, 52}, {64, 60}, Image::Type::Sliced);
    MakeText(&badge->gameObject(), "Count", "3", {0, 3}, {60, 50}, 34, Color::white())
        ->SetBold(true);

    Image* disc =
        MakeImage(root, "BtnVideo", "circle", {110, 120}, {130, 130}, Image::Type::Simple, {0, 0});
    disc->SetColor(Color::FromRgb(0x3A9CF0));
    // The ring is 150 wide on a disc of 130, so it stands out by 10 all round.
    Image* ring =
        MakeImage(&disc->gameObject(), "Timer", "ring", {}, {150, 150}, Image::Type::Filled);
    ring->SetColor(Color::FromRgb(0xFFD34A));
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(Image::RadialTop);
    MakeImage(&disc->gameObject(), "Icon", "icon_video", {0, 0}, {80, 80});
    motion.timer = ring;
}

void Board(GameObject* root, DemoMotion& motion) {
    // The extra 48 units give the frame a border of 24 on each side of the grid.
    Image* board = MakeImage(root, "Board", "board_bg", kBoardCentre,
                             {8 * kCell + 48, 8 * kCell + 48}, Image::Type::Sliced);
    GameObject* b = &board->gameObject();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Cell centres run from -420 to 420. The y term is flipped because row 0 is the top
            // row while y grows upwards, so row 0 lies at +420.
            Vector2 p{(x - 3.5f) * kCell, (3.5f - y) * kCell};
            Image* slot =
                MakeImage(b, fmt::format("Block_{0}-{1}", x, y), "cell_bg", p, {kCell, kCell});
            // The slot background is made for every cell and the content becomes its child, so
            // empty cells still show. The 102 in row 3, column 4 selects the sprite "item_102".
            int id = kBoard[y][x];
            if (id > 100)
                MakeImage(&slot->gameObject(), "Item", fmt::format("item_{0}", id), {},
                          {kCell, kCell});
            else if (id > 0)
                MakeImage(&slot->gameObject(), "Block", fmt::format("block_{0}", id), {},
                          {kCell, kCell});
        }
    }
    // Sits on column 4 of the bottom row, at offset (60, -420), where the table has a block of
    // colour 1.
    Image* flash = MakeImage(b, "Flash", "light_flash", {(4 - 3.5f) * kCell, (3.5f - 7) * kCell},
                             {kCell, kCell});
    motion.flash = flash;

    // A column being cleared: the row effect turned upright, tinted with the column's colour.
    Image* sweep =
        MakeImage(b, "ColEffect", "clear_effect", {(6 - 3.5f) * kCell, 0}, {8 * kCell, 160});
    // The strip is made 960 long and lying flat; turned by 90 degrees it spans column 6 from top
    // to bottom.
    sweep->transform().SetLocalRotation(90);
    sweep->SetColor(Color::FromRgb(0x9FF6FF).WithAlpha(0.9f));
    Text* word = MakeText(b, "Word", "Great!", {0, 60}, {700, 160}, 120, Color::white());
    word->SetBold(true);
    word->SetGradient(Color::FromRgb(0xFFF6A8), Color::FromRgb(0xFF9A1F));
    word->SetOutline(Color::FromRgb(0x7A2A00), 7);
    word->transform().SetLocalRotation(-6);
}

void Tray(GameObject* root) {
    const TrayShape shapes[] = {{5, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, -330},
                                {6, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0},
                                {8, {{1, 0}, {0, 1}, {1, 1}, {2, 1}}, 330}};
    // Tray cells are half the size of board cells.
    const float pitch = 60;
    for (const TrayShape& s : shapes) {
        GameObject* slot = GameObject::Create("Shape", root);
        slot->transform().SetFixed({0.5f, 0.5f}, {240, 240}, {s.x, -610});
        // The largest column and row plus one give the shape's extent, which centres it in its
        // slot. The first shape is 3 by 2, so its cell (0, 0) lands at (-60, 30) and its cell (2,
        // 1) at (60, -30).
        int w = 0, h = 0;
        for (auto [x, y] : s.cells) w = std::max(w, x + 1), h = std::max(h, y + 1);
        for (auto [x, y] : s.cells) {
            Vector2 p{(x - (w - 1) / 2.0f) * pitch, ((h - 1) / 2.0f - y) * pitch};
            MakeImage(slot, "Cell", fmt::format("block_{0}", s.colour), p, {pitch, pitch});
        }
    }
}

void Build(Scene&) {
    Canvas* canvas = Canvas::CreateRoot("GameCanvas");
    GameObject* root = &canvas->gameObject();
    MakeBackground(root, "bg_game");
    // Must exist before Hud and Board run, since both write their widget pointers into it.
    DemoMotion* motion = root->AddComponent<DemoMotion>();
    Hud(root, *motion);
    Board(root, *motion);
    Tray(root);
}

}  // namespace

// Has to run before the scene is loaded by this name.
void RegisterBoardDemoScene() {
    SceneManager::Register(kBoardDemoScene, Build);
}

}  // namespace tilevo::app
