/*
 * Builds the play area in code: the 8 x 8 board with its clear-effect anchors, the tray of three
 * shape slots and the undo panel. Each Build function creates an object tree under the given
 * screen, fills the public fields of the component that runs that part and returns this component.
 * Cells are handed over as prefabs stored in fields, while the clear beams go into the prefab
 * registry by name, so RegisterBoardTemplates has to run before a beam is looked up there. Sizes
 * derive from the cell constants, so a change to kBoardCell moves frame, grid and anchors
 * together.
 */
#include "src/scenes/GameBoardLayout.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/BoardEffects.h"
#include "src/core/PropManager.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"

namespace Tile::Scenes {

namespace {

constexpr int kColours = 9;
// Distance between slot centres. Three slots 330 wide at -340, 0 and 340 span 1010 units, which
// fits the tray's 1020.
constexpr float kTraySpacing = 340;
// A shape five cells long measures 5 * 60 = 300, which stays within the slot's width of 330 and
// height of 310.
constexpr float kTrayCell = 60;

// Adds a centred picture that takes no touches, so it never blocks a button or touch area it lies
// on. A null sprite name is allowed and leaves the image without a sprite.
engine::Image* AddSprite(engine::GameObject& parent, const std::string& name, const char* sprite,
                         engine::Vector2 size, engine::Vector2 pos = {}) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, pos);
    auto* image = go->AddComponent<engine::Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// Layers one cell from back to front by order of creation: background, full-line fill, guide dot,
// block, then light. Inserting a child elsewhere changes what covers what.
engine::Prefab BoardCellTemplate() {
    return engine::Prefab("BoardCell", [](engine::GameObject& root) {
        root.transform().SetFixed({0.5f, 0.5f}, {kBoardCell, kBoardCell});
        root.AddComponent<engine::BoxCollider2D>();
        auto* block = root.AddComponent<TileBlock>();
        // 114 units in a cell of 120 leave a gap of 6 between neighbouring backgrounds. The fill
        // and block pictures take 116 and so cover the background completely.
        AddSprite(root, "cellBg", "cell_bg", {kBoardCell - 6, kBoardCell - 6});
        block->fillFullImage =
            AddSprite(root, "fillFull", nullptr, {kBoardCell - 4, kBoardCell - 4});
        // Hidden through its alpha while the object stays active, unlike the guide and light
        // objects, which are switched off. Showing it takes a change of alpha, not SetActive.
        block->fillFullImage->SetAlpha(0);
        block->guideImage = AddSprite(root, "guide", "circle", {40, 40});
        block->guideImage->gameObject().SetActive(false);
        block->blockImage = AddSprite(root, "block", nullptr, {kBoardCell - 4, kBoardCell - 4});
        block->blockImage->SetColor(TileBlock::colorAlpha0);
        auto* light = engine::GameObject::Create("light", &root);
        light->transform().SetFixed({0.5f, 0.5f}, {kBoardCell - 4, kBoardCell - 4});
        // The glow sprite is looked up by hand and may be missing. The raw image then simply gets
        // no sprite, and the cell is still built.
        block->lightImage = light->AddComponent<engine::RawImage>();
        // A soft glow over the landed block, not a flat square.
        if (const engine::Sprite* glow = engine::SpriteRegistry::Find("light_flash"))
            block->lightImage->ShowSprite(*glow);
        block->lightImage->SetColor({1, 1, 1, 0});
        block->lightImage->SetRaycastTarget(false);
        light->SetActive(false);
        block->CheckRefs();
    });
}

// One cell of a tray shape: 58 units in a 60 grid, so adjoining cells keep a gap of 2. The image
// is no touch target, which leaves touches to the slot behind it.
engine::Prefab TrayCellTemplate() {
    return engine::Prefab("ShapeCell", [](engine::GameObject& root) {
        root.transform().SetFixed({0.5f, 0.5f}, {kTrayCell - 2, kTrayCell - 2});
        auto* image = root.AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        auto* cell = root.AddComponent<TileShapeBlock>();
        cell->_image = image;
        cell->CheckRefs();
    });
}

// A beam across one row that flares and fades; columns turn it upright.
engine::Prefab ClearEffectTemplate(int colourId) {
    // The id goes only into the name, such as effect_clear_3; the look is the same for each id.
    // The builder starts the tweens itself, so the beam plays without an animator or a trigger.
    return engine::Prefab(fmt::format("effect_clear_{0}", colourId), [](engine::GameObject& root) {
        // Negative insets make the beam overhang its anchor box, by 30 on one pair of sides and 20
        // on the other.
        root.transform().SetStretch(-30, -20, -30, -20);
        auto* beam = root.AddComponent<engine::Image>();
        beam->SetSprite("clear_effect");
        beam->SetRaycastTarget(false);
        root.transform().SetLocalScale({1.0f, 0.4f, 1});
        // The beam grows from 0.4 to 1.3 of its height in 0.25 s. The fade starts at 0.2 s and
        // ends at 0.55 s, so the beam is nearly full size before it starts to dim.
        engine::Tweens::DOScale(root.transform(), engine::Vector3{1.08f, 1.3f, 1}, 0.25f)
            .SetEase(engine::Ease::OutQuad);
        engine::Tweens::DOFade(beam, 0, 0.35f).SetDelay(0.2f).SetEase(engine::Ease::InQuad);
    });
}

}  // namespace

void RegisterBoardTemplates() {
    // Ids start at 1, not 0, which gives the names effect_clear_1 to effect_clear_9.
    for (int id = 1; id <= kColours; ++id)
        engine::PrefabRegistry::Register(ClearEffectTemplate(id));
}

TileBoard* BuildBoard(engine::GameObject& screen) {
    auto* boardObj = engine::GameObject::Create("Board", &screen);
    // Eight cells of 120 make 960, and the extra 40 leaves a border of 20 on each side of the
    // grid.
    boardObj->transform().SetFixed({0.5f, 0.5f}, {kBoardCell * 8 + 40, kBoardCell * 8 + 40},
                                   {0, kBoardY});
    auto* frame = boardObj->AddComponent<engine::Image>();
    frame->SetSprite("board_bg");
    frame->SetType(engine::Image::Type::Sliced);
    frame->SetRaycastTarget(false);

    auto* content = engine::GameObject::Create("BoardContent", boardObj);
    content->transform().SetFixed({0.5f, 0.5f}, {kBoardCell * 8, kBoardCell * 8});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kBoardCell, kBoardCell};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 8;

    // Anchors of row 0 and column 0 for the clear effects, above the cells.
    auto* effectsObj = engine::GameObject::Create("BoardEffects", boardObj);
    effectsObj->transform().SetFixed({0.5f, 0.5f}, {kBoardCell * 8, kBoardCell * 8});
    auto* effects = effectsObj->AddComponent<BoardEffects>();
    auto* row = engine::GameObject::Create("Row_0", effectsObj);
    // Row 0 is the top row: 3.5 cells of 120 put its centre 420 above the middle of the board.
    row->transform().SetFixed({0.5f, 0.5f}, {kBoardCell * 8, kBoardCell}, {0, kBoardCell * 3.5f});
    auto* col = engine::GameObject::Create("Col_0", effectsObj);
    // The box is as wide and low as the row's, because column beams are turned upright rather than
    // built tall. Only the position, 420 left of the middle, marks column 0.
    col->transform().SetFixed({0.5f, 0.5f}, {kBoardCell * 8, kBoardCell}, {-kBoardCell * 3.5f, 0});
    effects->objRowTemplate = row;
    effects->objColTemplate = col;
    effects->CheckRefs();

    auto* board = boardObj->AddComponent<TileBoard>();
    board->boardEffects = effects;
    board->boardContent = content;
    board->gridLayoutGroup = grid;
    board->blockTemplate_8x8 = BoardCellTemplate();
    board->CheckRefs();
    return board;
}

TileShapes* BuildTray(engine::GameObject& screen) {
    auto* trayObj = engine::GameObject::Create("Shapes", &screen);
    trayObj->transform().SetFixed({0.5f, 0.5f}, {1020, 320}, {0, kTrayY});
    auto* tray = trayObj->AddComponent<TileShapes>();
    for (int k = 0; k < 3; ++k) {
        auto* slot = engine::GameObject::Create(fmt::format("Shape_{0}", k), trayObj);
        // For k = 0, 1, 2 the factor k - 1 gives x = -340, 0 and 340, with the middle slot at the
        // centre. Slots are 330 wide, so touch areas stay 10 apart.
        slot->transform().SetFixed({0.5f, 0.5f}, {kTraySpacing - 10, 310},
                                   {(k - 1) * kTraySpacing, 0});
        // An invisible touch area larger than the shape, so small shapes are easy to take.
        auto* hit = slot->AddComponent<engine::Image>();
        // Only the alpha is zero. The image stays a touch target, unlike the pictures made by
        // AddSprite.
        hit->SetColor({1, 1, 1, 0});
        // A faint rounded slot the whole slot wide, so the longest shape (five cells) sits inside.
        auto* effect = AddSprite(*slot, "objEffect", "panel", {kTraySpacing - 4, 340});
        effect->SetType(engine::Image::Type::Sliced);
        effect->SetColor({1, 1, 1, 0.07f});
        auto* shape = slot->AddComponent<TileShape>();
        shape->objEffect = &effect->gameObject();
        shape->objBlockTemplate = TrayCellTemplate();
        shape->blockSize = kTrayCell;
        shape->CheckRefs();
        tray->shapes[static_cast<size_t>(k)] = shape;
        // Slots start switched off, but only after their references are set and checked.
        slot->SetActive(false);
    }
    // Created after the slots, so the banner is drawn over them.
    auto* noSpace = AddSprite(*trayObj, "objNoSpace", "no_room", {720, 140});
    tray->objNoSpace = &noSpace->gameObject();
    return tray;
}

PropManager* BuildUndoPanel(engine::GameObject& screen) {
    auto* panel = engine::GameObject::Create("objRevoke", &screen);
    panel->transform().SetFixed({0.5f, 0.5f}, {360, 150}, {0, kUndoY});
    auto* props = panel->AddComponent<PropManager>();
    // The manager sits on the very panel it points to, so switching objRevoke off also deactivates
    // the manager's own object.
    props->objRevoke = panel;

    auto* undo = engine::GameObject::Create("btnRevoke", panel);
    undo->transform().SetFixed({0.5f, 0.5f}, {150, 150}, {-40, 0});
    auto* undoImage = undo->AddComponent<engine::Image>();
    undoImage->SetSprite("btn_blue");
    undoImage->SetType(engine::Image::Type::Sliced);
    props->btnRevoke = undo->AddComponent<engine::Button>();
    AddSprite(*undo, "icon", "icon_undo", {84, 84});

    // The badge belongs to the undo button and takes no touches itself, so a tap on the count
    // still reaches the button.
    auto* badge = AddSprite(*undo, "imgCount", "circle", {64, 64}, {56, 52});
    badge->SetColor(engine::Color::FromRgb(0xF2545B));
    auto* countObj = engine::GameObject::Create("txtRevokeNum", &badge->gameObject());
    countObj->transform().SetStretch();
    props->txtRevokeNum = countObj->AddComponent<engine::Text>();
    props->txtRevokeNum->SetFontSize(38);
    props->txtRevokeNum->SetBold(true);
    props->txtRevokeNum->SetRaycastTarget(false);

    auto* add = engine::GameObject::Create("btnAddRevoke", panel);
    // The undo button spans x from -115 to 35 and this one from 62 to 158, which leaves 27 between
    // them.
    add->transform().SetFixed({0.5f, 0.5f}, {96, 96}, {110, -10});
    auto* addImage = add->AddComponent<engine::Image>();
    addImage->SetSprite("btn_green");
    addImage->SetType(engine::Image::Type::Sliced);
    props->btnAddRevoke = add->AddComponent<engine::Button>();
    AddSprite(*add, "icon", "icon_plus", {56, 56});
    props->CheckRefs();
    return props;
}

}  // namespace Tile::Scenes
