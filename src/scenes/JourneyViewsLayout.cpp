/*
 * Builds the views that show journey pictures as a grid of cells: the carousel on the home screen,
 * the journey page and the picture gallery. BuildHomeLevels assembles the carousel directly in a
 * container and calls BuildLevelsPuzzle for each of its pages, while RegisterJourneyPageTemplates
 * registers the other two as panel templates. All of them take the grid's dimensions from
 * UILevelsPuzzle. CellCentre places the page and gallery cells and gives the carousel its starting
 * point, so the same cell index means the same spot in every view.
 */
#include "src/scenes/JourneyViewsLayout.h"

#include <fmt/format.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/framework/UIScrollPages.h"
#include "src/ui/screens/PageLevels.h"
#include "src/ui/screens/PuzzleSprites.h"
#include "src/ui/screens/UIHomeLevels.h"
#include "src/ui/screens/UILevel_Item.h"
#include "src/ui/screens/UILevelsPuzzle.h"
#include "src/ui/screens/UIPuzzleImage.h"
#include "src/ui/screens/UIPuzzleImages.h"

namespace Tile::Scenes {

namespace {

// Taken from UILevelsPuzzle and not repeated as numbers, so the page and the gallery cannot drift
// away from the carousel's grid.
constexpr int kColumns = UI::UILevelsPuzzle::kColumns;
constexpr int kRows = UI::UILevelsPuzzle::kRows;
// Used as a one-entry sprite list by both the journey page and the carousel, so they mark cells
// with the same picture.
constexpr const char* kMarker = "icon_star";
// Pieces not yet won on a page, and whole pictures not yet reached in the gallery.
constexpr engine::Color kBlankPiece = engine::Color::FromRgb(0xD9DCE6);
constexpr engine::Color kPageBackground = engine::Color::FromRgb(0xA5DCF5);

// The centre of cell (x, y) of the 11 x 14 grid, relative to the grid's centre.
engine::Vector2 CellCentre(int x, int y, float size) {
    // Columns count to the right and rows count downwards, while y grows upwards, hence the
    // swapped subtraction. With size 54, cell (0, 0) is at (-270, 351) and cell (10, 13) is at
    // (270, -351).
    return {size * (static_cast<float>(x) - (kColumns - 1) * 0.5f),
            size * ((kRows - 1) * 0.5f - static_cast<float>(y))};
}

// Shared by the two ways of building a cell below. Both must set all three parts, even one that
// the view keeps hidden.
void CheckCellRefs(const UI::UILevel_Item& cell) {
    engine::Check::Refs("UILevel_Item", {{"UILevel_Item.imgBg", cell.imgBg},
                                         {"UILevel_Item.imgColor", cell.imgColor},
                                         {"UILevel_Item.txtNum", cell.txtNum}});
}

// The carousel's cell: the frame of its outline, and its colour or the marker inside.
engine::Prefab CarouselCell(float size) {
    // The size is captured by value because the prefab takes the lambda out of this function; a
    // reference to the parameter would dangle.
    return engine::Prefab("UILevel_Item", [size](engine::GameObject& root) {
        root.transform().SetFixed({0.5f, 0.5f}, {size, size});
        auto* cell = root.AddComponent<UI::UILevel_Item>();
        cell->imgBg = AddPicture(root, "imgBg", "cell_0", {size, size}, {0, 0});
        // The frame has to fill its square exactly so that the outlines of neighbouring cells
        // meet; keeping the sprite's own proportions could leave gaps.
        cell->imgBg->SetPreserveAspect(false);
        // At 0.8 of the cell a tenth stays free on each side, 5.4 units for a cell of 54, so the
        // frame remains visible around the colour.
        cell->imgColor =
            AddPicture(root, "imgColor", "colorbox_1", {size * 0.8f, size * 0.8f}, {0, 0});
        cell->txtNum = AddTextAt(root, "txtNum", "", size * 0.4f, kScreenInk, {size, size}, {0, 0});
        // The carousel shows no numbers, but the text still exists because the journey page uses
        // the same component.
        cell->txtNum->gameObject().SetActive(false);
        CheckCellRefs(*cell);
    });
}

// The journey page's cell: the level number on a blank piece until it is won.
void AddPageCell(engine::GameObject& parent, int k, float size) {
    // Names count from 1 and k from 0. For k = 12 the name is Item_13, in column 1 and row 1,
    // which at size 78 puts the cell at (-312, 429).
    auto* go = engine::GameObject::Create(fmt::format("Item_{0}", k + 1), &parent);
    go->transform().SetFixed({0.5f, 0.5f}, {size, size},
                             CellCentre(k % kColumns, k / kColumns, size));
    auto* cell = go->AddComponent<UI::UILevel_Item>();
    cell->imgBg =
        AddPicture(*go, "imgBg", "colorbox_10", {size * 0.94f, size * 0.94f}, {0, 0}, kBlankPiece);
    cell->txtNum = AddTextAt(*go, "txtNum", "", size * 0.38f, kScreenInk, {size, size}, {0, 0});
    // Created after the number and as large as the blank piece, so the colour covers both once it
    // is shown. The factor 0.94 leaves a gap of about 4.7 units between cells of 78.
    cell->imgColor =
        AddPicture(*go, "imgColor", "colorbox_1", {size * 0.94f, size * 0.94f}, {0, 0});
    CheckCellRefs(*cell);
}

// Places the dot on the upper right rim of a round button: 0.36 of the diameter along both axes is
// about 0.51 of it along the diagonal, just past the radius. For 130 the offset is 46.8. It starts
// hidden.
engine::GameObject* AddRedDot(engine::Button& button, float diameter) {
    auto* dot = &AddPicture(button.gameObject(), "objMoreRedDot", "circle", {40, 40},
                            {diameter * 0.36f, diameter * 0.36f}, engine::Color::FromRgb(0xF2545B))
                     ->gameObject();
    dot->SetActive(false);
    return dot;
}

// Fills the journey page from top to bottom: two round buttons, the trophy, the cell grid, the
// level text and the Play button. The component gets pointers to the parts that it changes later.
void BuildPageLevels(engine::GameObject& root) {
    auto* page = root.AddComponent<UI::PageLevels>();
    BuildScreenLook(root, "Journey", kPageBackground);
    page->spritesColorBox = UI::ColorBoxSprites();
    page->SpritePitch = {kMarker};
    page->btnBack = AddRoundButton(root, "btnBack", "btn_yellow", "icon_home", 130, {-420, 860});
    page->btnMore = AddRoundButton(root, "btnMore", "btn_blue", "icon_star", 130, {420, 860});
    page->objMoreRedDot = AddRedDot(*page->btnMore, 130);
    // The grey and the lit trophy share one centre. The lit one is larger, 160 against 140, and is
    // created second, so it hides the grey one while it is shown.
    page->objTrophyGray = &AddPicture(root, "objTrophyGray", "icon_trophy", {140, 140}, {0, 690},
                                      engine::Color::FromRgb(0x9AA0B0))
                               ->gameObject();
    page->objTrophyLight =
        &AddPicture(root, "objTrophyLight", "icon_trophy", {160, 160}, {0, 690})->gameObject();
    auto* cells = engine::GameObject::Create("levelItemsRoot", &root);
    constexpr float kCell = 78;
    // The grid is 858 by 1092 units. Centred at y 20, it runs from 566 down to -526, between the
    // trophy, which ends at 610, and the level text, which starts at -575.
    cells->transform().SetFixed({0.5f, 0.5f}, {kColumns * kCell, kRows * kCell}, {0, 20});
    // The page receives just the root of the cells and no list, so their order and names under
    // that root must stay in step with the level order.
    for (int k = 0; k < kColumns * kRows; ++k) AddPageCell(*cells, k, kCell);
    page->levelItemsRoot = cells;
    page->txtLevel = AddTextAt(root, "txtLevel", "Level 1", 64, kScreenInk, {700, 90}, {0, -620});
    page->btnStartLevel = AddIconButton(root, "btnStartLevel", "Play", "btn_green", "icon_star",
                                        {560, 170}, {0, -800});
    auto* next = AddTextAt(root, "objNextJourney", "Next journey unlocked!", 60, kScreenInk,
                           {900, 90}, {0, -700});
    page->objNextJourney = &next->gameObject();
    engine::Check::Refs("PageLevels", {{"PageLevels.btnBack", page->btnBack},
                                       {"PageLevels.btnMore", page->btnMore},
                                       {"PageLevels.objMoreRedDot", page->objMoreRedDot},
                                       {"PageLevels.objTrophyGray", page->objTrophyGray},
                                       {"PageLevels.objTrophyLight", page->objTrophyLight},
                                       {"PageLevels.levelItemsRoot", page->levelItemsRoot},
                                       {"PageLevels.txtLevel", page->txtLevel},
                                       {"PageLevels.btnStartLevel", page->btnStartLevel},
                                       {"PageLevels.objNextJourney", page->objNextJourney}});
}

// One gallery picture: every cell as a blank piece, coloured as the player gets there.
engine::Prefab GalleryImage(float cell) {
    return engine::Prefab("UIPuzzleImage", [cell](engine::GameObject& root) {
        // Adds a margin around the cells, 30 units left and right and 25 above and below. A cell
        // of 32 gives 412 by 498.
        root.transform().SetFixed({0.5f, 0.5f}, {kColumns * cell + 60, kRows * cell + 50});
        auto* image = root.AddComponent<UI::UIPuzzleImage>();
        AddImage(root, "panel", engine::Color(1, 1, 1, 0.85f));
        image->spritesColorBox = UI::ColorBoxSprites();
        image->cellHeight = cell;
        image->gridRows = kRows;
        auto* items = engine::GameObject::Create("itemsRoot", &root);
        items->transform().SetFixed({0.5f, 0.5f}, {kColumns * cell, kRows * cell});
        // The list is filled row by row, so index k is column k % 11 and row k / 11; the last one,
        // 153, is column 10 and row 13. Cells are full size here, with no gap between them.
        for (int k = 0; k < kColumns * kRows; ++k) {
            image->items.push_back(
                AddPicture(*items, fmt::format("cell{0}", k), "colorbox_10", {cell, cell},
                           CellCentre(k % kColumns, k / kColumns, cell), kBlankPiece));
        }
        image->itemsRoot = items;
        // Created after the cells so that the lock lies over the picture, and hidden until a
        // picture is to be shown as locked.
        image->objLocked =
            &AddPicture(root, "objLocked", "icon_lock", {160, 160}, {0, 0})->gameObject();
        image->objLocked->SetActive(false);
        engine::Check::Refs("UIPuzzleImage", {{"UIPuzzleImage.itemsRoot", image->itemsRoot},
                                              {"UIPuzzleImage.objLocked", image->objLocked}});
    });
}

void BuildPuzzleImages(engine::GameObject& root) {
    auto* gallery = root.AddComponent<UI::UIPuzzleImages>();
    BuildScreenLook(root, "Pictures", kPageBackground);
    constexpr float kCell = 32;
    auto* images = engine::GameObject::Create("imagesRoot", &root);
    // Has room for three rows of two pictures: 2 * 412 + 40 is 864 of the 1000 width, and 3 * 498
    // + 2 * 36 is 1566 of the 1580 height.
    images->transform().SetFixed({0.5f, 0.5f}, {1000, 1580}, {0, -20});
    auto* grid = images->AddComponent<engine::GridLayoutGroup>();
    // Must equal the root size in GalleryImage for the same cell, or the pictures would overlap or
    // stand apart. Change both expressions together.
    grid->cellSize = {kColumns * kCell + 60, kRows * kCell + 50};
    grid->spacing = {40, 36};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    gallery->imagesRoot = images;
    // No picture is created here. The gallery gets the template and the root with the grid, which
    // puts pictures added under it into place.
    gallery->imageTemplate = GalleryImage(kCell);
    gallery->btnBack =
        AddIconButton(root, "btnBack", "Back", "btn_yellow", "icon_home", {420, 150}, {0, -900});
    engine::Check::Refs("UIPuzzleImages", {{"UIPuzzleImages.btnBack", gallery->btnBack}});
}

}  // namespace

// Prepares one picture of the carousel without creating any of its cells. The component instead
// receives what it needs to make them: a template, the cell size and the position of the first
// cell.
UI::UILevelsPuzzle* BuildLevelsPuzzle(engine::GameObject& parent, float cellSize) {
    auto* root = engine::GameObject::Create("UILevelsPuzzle", &parent);
    root->transform().SetFixed({0.5f, 0.5f}, {kColumns * cellSize, kRows * cellSize});
    auto* puzzle = root->AddComponent<UI::UILevelsPuzzle>();
    puzzle->spritesCells = UI::PuzzleCellSprites();
    puzzle->spritesColorBox = UI::ColorBoxSprites();
    puzzle->spritePitch = {kMarker};
    auto* grid = engine::GameObject::Create("itemsGrid", root);
    grid->transform().SetFixed({0.5f, 0.5f}, {kColumns * cellSize, kRows * cellSize});
    puzzle->itemsGrid = &grid->transform();
    puzzle->cellSize = {cellSize, cellSize};
    // The centre of the top left cell, measured from the middle of itemsGrid; (-270, 351) for a
    // cell of 54. It fits a grid whose origin is its centre, as set above.
    puzzle->firstCellPosition = CellCentre(0, 0, cellSize);
    // The template is built with the same size as puzzle->cellSize, so cells placed one step apart
    // touch without overlapping.
    puzzle->objLevelItemTemplate = CarouselCell(cellSize);
    // Hangs on the root beside the grid and not inside it, so it is not counted among the cells.
    puzzle->objLocked =
        &AddPicture(*root, "objLocked", "icon_lock", {200, 200}, {0, 0})->gameObject();
    puzzle->objLocked->SetActive(false);
    engine::Check::Refs("UILevelsPuzzle", {{"UILevelsPuzzle.itemsGrid", puzzle->itemsGrid},
                                           {"UILevelsPuzzle.objLocked", puzzle->objLocked}});
    return puzzle;
}

UI::UIHomeLevels* BuildHomeLevels(engine::GameObject& container) {
    // Pages as wide as the screen, so a neighbour slides in from its edge; the picture, dots
    // and gallery button fit the home screen's 900-unit place.
    constexpr float kPageWidth = 1080;
    // A picture of 14 rows of 54 is 756 high, which leaves 17 units free above and below it on the
    // page.
    constexpr float kPageHeight = 790;
    constexpr float kCell = 54;
    auto* root = engine::GameObject::Create("UIHomeLevels", &container);
    // The extra 110 units form the strip for the dots and bring the height to the 900 of the home
    // screen's place.
    root->transform().SetFixed({0.5f, 0.5f}, {kPageWidth, kPageHeight + 110});
    auto* carousel = root->AddComponent<UI::UIHomeLevels>();

    // The strip the finger drags: an invisible picture takes the drags.
    auto* viewport = engine::GameObject::Create("uiScrollPages", root);
    // Raised by 45, the viewport reaches from the root's top edge at 450 down to -340, so the
    // whole extra strip lies below it.
    viewport->transform().SetFixed({0.5f, 0.5f}, {kPageWidth, kPageHeight}, {0, 45});
    AddImage(*viewport, "panel", engine::Color(1, 1, 1, 0));
    // The pages are children of this one object, so shifting it moves them together.
    auto* content = engine::GameObject::Create("content", viewport);
    content->transform().SetFixed({0.5f, 0.5f}, {kPageWidth, kPageHeight});
    auto* pages = viewport->AddComponent<UIFrame::UIScrollPages>();
    pages->content = &content->transform();
    pages->pageSize = {kPageWidth, kPageHeight};
    carousel->uiScrollPages = pages;
    // Pages lie side by side at x 0, 1080, 2160 and so on. Both lists grow in the same step, so
    // index i names a page and the puzzle on it.
    for (int i = 0; i < UI::UIHomeLevels::kPages; ++i) {
        auto* page = engine::GameObject::Create(fmt::format("page{0}", i), content);
        page->transform().SetFixed({0.5f, 0.5f}, {kPageWidth, kPageHeight},
                                   {kPageWidth * static_cast<float>(i), 0});
        pages->pages.push_back(&page->transform());
        carousel->lstLevelsPuzzles.push_back(BuildLevelsPuzzle(*page, kCell));
    }

    // Works out to -395 - 10 = -405, inside the strip between -340 and -450.
    constexpr float kDotsY = -kPageHeight * 0.5f - 10;
    // Subtracting 1 from i centres a row of three dots, at x -50, 0 and 50. Another number of
    // pages would need a different offset to stay centred.
    for (int i = 0; i < UI::UIHomeLevels::kPages; ++i) {
        carousel->lstPages.push_back(
            &AddPicture(*root, fmt::format("dot{0}", i), "circle", {28, 28},
                        {50.0f * static_cast<float>(i - 1), kDotsY}, engine::Color(1, 1, 1, 0.45f))
                 ->gameObject());
    }
    // A little larger than the dots, 36 against 28, so it covers the one it lies on. It starts at
    // x 0, over the middle dot.
    carousel->objPageSelect =
        &AddPicture(*root, "objPageSelect", "circle", {36, 36}, {0, kDotsY}, kScreenGold)
             ->gameObject();
    // The right edge is at 420 + 55 = 475, within the 480 of the home screen's place although the
    // pages are wider than that place.
    carousel->btnMore = AddRoundButton(*root, "btnMore", "btn_blue", "icon_star", 110,
                                       {420, kPageHeight * 0.5f - 20});
    carousel->objMoreRedDot = AddRedDot(*carousel->btnMore, 110);
    engine::Check::Refs("UIHomeLevels", {{"UIScrollPages.content", pages->content},
                                         {"UIHomeLevels.uiScrollPages", carousel->uiScrollPages},
                                         {"UIHomeLevels.objPageSelect", carousel->objPageSelect},
                                         {"UIHomeLevels.btnMore", carousel->btnMore},
                                         {"UIHomeLevels.objMoreRedDot", carousel->objMoreRedDot}});
    return carousel;
}

// Registers the two full-screen panels. The carousel needs no template, because the home scene
// builds it in place through BuildHomeLevels.
void RegisterJourneyPageTemplates() {
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("PageLevels", BuildPageLevels));
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("UIPuzzleImages", BuildPuzzleImages));
}

}  // namespace Tile::Scenes
