/*
 * Builds the object tree of the Game scene and wires it together. RegisterGameScene hands
 * BuildGameScene to the scene manager under kGameScene. The builder registers the templates, makes
 * the canvases and the background, then lets the layout functions fill a switched-off screen and
 * keeps the pointers most of them return. TileGame is added last and receives those pointers,
 * LinkGameScreens joins it to the HUD, and the references are checked before the screen is
 * switched on.
 */
#include "src/scenes/GameScene.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "src/core/ScoreManager.h"
#include "src/core/TileGame.h"
#include "src/core/TileShapes.h"
#include "src/scenes/CatalogueTemplates.h"
#include "src/scenes/GameBoardLayout.h"
#include "src/scenes/GameEffectsLayout.h"
#include "src/scenes/GameHudLayout.h"
#include "src/scenes/PanelCanvases.h"
#include "src/scenes/SceneBackground.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/GameScreensLink.h"
#include "src/ui/screens/UIComboCollect.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UILevelTarget.h"

namespace Tile::Scenes {

namespace {

// Derived from the board's own constants, so the meter follows when the board moves or its cells
// change size: 150 units above the point four cells up from kBoardY.
constexpr float kComboMeterY = kBoardY + kBoardCell * 4 + 150;

void BuildGameScene(engine::Scene&) {
    // The home scene's builder makes this same call, so going through both scenes registers the
    // catalogue more than once.
    RegisterCatalogueTemplates();
    RegisterBoardTemplates();
    engine::Canvas* mainCanvas = BuildPanelCanvases()->mainCanvas;

    // The background hangs on the canvas and not on the screen, so it is not affected when the
    // screen is switched off and on below.
    BuildSceneBackground(mainCanvas->gameObject());
    // Built inactive so every reference is in place before the components wake.
    auto* screen = engine::GameObject::Create("GameScreen", &mainCanvas->gameObject());
    screen->transform().SetStretch();
    // Has to come before the first Build call: a component added under an active object could wake
    // while its fields are still null.
    screen->SetActive(false);
    UI::UIGameTop* top = BuildGameTop(*screen);
    UI::UIComboCollect* combo = BuildComboCollect(*screen, kComboMeterY);
    TileBoard* board = BuildBoard(*screen);
    engine::Animator* comboBadge = BuildComboBadge(*screen);
    TileShapes* tray = BuildTray(*screen);
    PropManager* props = BuildUndoPanel(*screen);
    ScoreManager* score = BuildScorePopup(*screen);
    BuildGuide(*screen);
    UI::UILevelTarget* levelTarget = BuildLevelTarget(*screen);
    FlyItems* fly = BuildFlyItems(*screen);

    // The controller wakes last, after the pieces it drives.
    auto* gameObj = engine::GameObject::Create("TileGame", screen);
    // The parent screen is still off, so TileGame does not wake here and the assignments below
    // reach it in time.
    auto* game = gameObj->AddComponent<TileGame>();
    game->tileBoard = board;
    game->tileShapes = tray;
    game->scoreManager = score;
    game->flyItems = fly;
    game->comboAnim = comboBadge;
    // This is the transform of the whole screen, so moving it carries the HUD, board and tray
    // along while the background stays still.
    game->shakeTarget = &screen->transform();
    // Runs after TileGame has its own fields. The braced values are matched by position, so their
    // order must follow the type that LinkGameScreens takes.
    UI::LinkGameScreens(*game, {top, combo, levelTarget, props});
    // Pairs a readable name with each pointer and runs while the screen is still off, so a missing
    // reference comes up before any component uses it. The entries read members through tray,
    // score, top, combo and levelTarget, so those builders must return real objects. Add an entry
    // here when a piece gains a reference that it cannot work without.
    engine::Check::Refs(kGameScene, {{"TileGame.tileBoard", board},
                                     {"TileGame.tileShapes", tray},
                                     {"TileGame.scoreManager", score},
                                     {"TileGame.flyItems", fly},
                                     {"TileGame.comboAnim", comboBadge},
                                     {"TileShapes.objNoSpace", tray->objNoSpace},
                                     {"ScoreManager.animator", score->animator},
                                     {"ScoreManager.txtAddScore", score->txtAddScore},
                                     {"ScoreManager.imgWord", score->imgWord},
                                     {"ScoreManager.txtWord", score->txtWord},
                                     {"ScoreManager.txtCombo", score->txtCombo},
                                     {"ScoreManager.objComboEffect", score->objComboEffect},
                                     {"ScoreManager.animUnbelievable", score->animUnbelievable},
                                     {"ScoreManager.animNewHighScore", score->animNewHighScore},
                                     {"UIGameTop", top},
                                     {"UIGameTop.uiGuideStep", top->uiGuideStep},
                                     {"UIGameTop.btnSet", top->btnSet},
                                     {"UIGameTop.btnTop", top->btnTop},
                                     {"UIGameTop.objRedDotSet", top->objRedDotSet},
                                     {"UIGameTop.objScore", top->objScore},
                                     {"UIGameTop.txtHighScore", top->txtHighScore},
                                     {"UIGameTop.txtNowScore", top->txtNowScore},
                                     {"UIGameTop.txtComboScore", top->txtComboScore},
                                     {"UIGameTop.objTargetScore", top->objTargetScore},
                                     {"UIGameTop.txtTargetScore", top->txtTargetScore},
                                     {"UIGameTop.txtTargetNow", top->txtTargetNow},
                                     {"UIGameTop.sliderTarget", top->sliderTarget},
                                     {"UIGameTop.objTargetItems", top->objTargetItems},
                                     {"UIComboCollect", combo},
                                     {"UIComboCollect.txtComboNum", combo->txtComboNum},
                                     {"UIComboCollect.imgProgressBar", combo->imgProgressBar},
                                     {"UIComboCollect.objBox", combo->objBox},
                                     {"UIComboCollect.objBoxOpen", combo->objBoxOpen},
                                     {"UIComboCollect.objBoxEffect", combo->objBoxEffect},
                                     {"UIComboCollect.btnBox", combo->btnBox},
                                     {"UILevelTarget", levelTarget},
                                     {"UILevelTarget.objScorePanel", levelTarget->objScorePanel},
                                     {"UILevelTarget.objItemsPanel", levelTarget->objItemsPanel},
                                     {"UILevelTarget.objScore", levelTarget->objScore},
                                     {"UILevelTarget.txtScore", levelTarget->txtScore},
                                     {"PropManager", props}});
    // Wakes everything built above at once. Anything that the components need when they wake must
    // be assigned before this line.
    screen->SetActive(true);
}

}  // namespace

void RegisterGameScene() {
    engine::SceneManager::Register(kGameScene, BuildGameScene);
}

}  // namespace Tile::Scenes
