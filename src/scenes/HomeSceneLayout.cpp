/*
 * Builds the Home scene: a title, a best-score card, the journey carousel and two mode buttons on
 * one screen. RegisterHomeScene gives BuildHomeScene to the scene manager, and the builder creates
 * the UIHome component on a switched-off screen. The helpers then add their part of the layout
 * and, where UIHome needs it, store the pointers in its fields. Once those fields are checked the
 * screen is switched on, and the HomeScene controller is created after that.
 */
#include "src/scenes/HomeSceneLayout.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scenes/CatalogueTemplates.h"
#include "src/scenes/JourneyViewsLayout.h"
#include "src/scenes/PanelCanvases.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/SceneBackground.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/HomeScene.h"
#include "src/ui/screens/UIHome.h"

namespace Tile::Scenes {

namespace {

// Shared by both mode buttons. The count chip and the red point are placed from half of this size,
// so they stay at the corners when it changes.
constexpr engine::Vector2 kModeButton{780, 210};
constexpr engine::Color kCardColor{0.35f, 0.42f, 0.95f, 0.55f};

void BuildTitle(engine::GameObject& screen) {
    // Logo and text sit side by side at the same height: the logo covers x from -355 to -185 and
    // the text box runs from -190 to 370.
    AddPicture(screen, "imgLogo", "app_icon", {170, 170}, {-270, 850});
    engine::Text* title =
        AddTextAt(screen, "txtTitle", "Tilevo", 150, kScreenGold, {560, 200}, {90, 850});
    title->SetOutline(kScreenInk, 8);
}

void BuildBestScore(UI::UIHome& home, engine::GameObject& screen) {
    auto* card = engine::GameObject::Create("objBestScore", &screen);
    // Children are placed from the card's centre, so their x must stay within -320 to 320. The
    // caption box covers -190 to -30 and the score box -35 to 295.
    card->transform().SetFixed({0.5f, 0.5f}, {640, 150}, {0, 650});
    AddImage(*card, "panel", kCardColor);
    // The card looks tappable; it opens the player's records.
    home.btnBest = card->AddComponent<engine::Button>();
    AddPicture(*card, "imgTrophy", "icon_trophy", {100, 100}, {-240, 4});
    engine::Text* caption = AddTextAt(*card, "txtBestCaption", "Best", 52,
                                      engine::Color(1, 1, 1, 0.85f), {160, 90}, {-110, 0});
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    home.txtBestScore =
        AddTextAt(*card, "txtBestScore", "0", 84, kScreenGold, {330, 120}, {130, 0});
    // Right alignment keeps the last digit in place, so a longer score grows to the left, towards
    // the caption.
    home.txtBestScore->SetAlignment(engine::TextAnchor::MiddleRight);
    home.txtBestScore->SetOutline(kScreenInk, 5);
}

// The carousel's place: three picture pages with their dots and the gallery button fit in it.
// Everything stays above y = -900, the strip the ad banner takes.
engine::GameObject* BuildHomeLevelsPlace(engine::GameObject& screen) {
    // Centred at 85 and 900 high, the place runs from y 535 down to -365. That leaves 40 units
    // below the best-score card, which ends at 575, and 50 above the Level button, which starts at
    // -415.
    auto* place = engine::GameObject::Create(kHomeLevelsObject, &screen);
    place->transform().SetFixed({0.5f, 0.5f}, {960, 900}, {0, 85});
    return place;
}

// Fills the journey button with two alternative contents: a caption with the level number, or one
// line saying that all pictures are complete. Both share the same area, so the line starts hidden.
void BuildLevelsButton(UI::UIHome& home, engine::GameObject& screen) {
    home.btnLevels = AddIconButton(screen, "btnLevels", "Level", "btn_green", "icon_star",
                                   kModeButton, {0, -520});
    engine::GameObject& button = home.btnLevels->gameObject();
    // The caption is the child named "txt" that comes with the button. Without it objLevelCaption
    // is not set here, and the reference check in BuildHomeScene covers that field.
    if (engine::GameObject* label = button.Find("txt")) {
        // Insets of 150 and 330 leave 300 of the button's 780 units, from x -240 to 60. The level
        // number's box starts at 70, so the two do not overlap.
        label->transform().SetStretch(150, 0, 330, 0);
        label->GetComponent<engine::Text>()->SetFontSize(84);
        home.objLevelCaption = label;
    }
    engine::Text* allDone = AddTextAt(button, "objAllComplete", "All pictures complete", 50,
                                      engine::Color::white(), {560, 120}, {90, 4});
    allDone->SetOutline(engine::Color(0, 0, 0, 0.25f), 4);
    home.objAllComplete = &allDone->gameObject();
    home.objAllComplete->SetActive(false);
    home.txtJourneyLevel =
        AddTextAt(button, "txtJourneyLevel", "1", 96, engine::Color::white(), {240, 160}, {190, 4});
    home.txtJourneyLevel->SetAlignment(engine::TextAnchor::MiddleLeft);
    home.txtJourneyLevel->SetOutline(engine::Color(0, 0, 0, 0.25f), 4);

    auto* chip = engine::GameObject::Create("objPuzzleCount", &button);
    // Sits on the top edge near the right corner: x is 390 - 70 = 320 and y is 105, so half of the
    // chip's height of 70 stands out above the button.
    chip->transform().SetFixed({0.5f, 0.5f}, {190, 70},
                               {kModeButton.x / 2 - 70, kModeButton.y / 2});
    // The chip lies partly over the button, so its picture must not catch taps meant for the
    // button.
    AddImage(*chip, "btn_blue", engine::Color::white())->SetRaycastTarget(false);
    home.txtPuzzleCount =
        AddTextAt(*chip, "txtPuzzleCount", "1@1", 40, engine::Color::white(), {180, 64}, {0, 2});
    // The count reads "{0}@{1}"; the badge's font draws its separator as a slash.
    home.txtPuzzleCount->SetGlyphSwap('@', '/');

    // The opposite corner: -390 + 26 gives x -364, and 105 - 20 gives y 85. It is not switched off
    // here, unlike objAllComplete.
    home.objRedPointLevels = &AddPicture(button, "objRedPointLevels", "circle", {60, 60},
                                         {-kModeButton.x / 2 + 26, kModeButton.y / 2 - 20},
                                         engine::Color::FromRgb(0xF2545B))
                                  ->gameObject();
}

void BuildStartButton(UI::UIHome& home, engine::GameObject& screen) {
    // Spans y -655 to -865, which is 30 units below the Level button and still above the ad strip
    // that begins at -900.
    home.btnStart = AddButton(screen, "btnStart", "Classic", "btn_yellow", kModeButton, {0, -760});
}

void BuildHomeScene(engine::Scene&) {
    RegisterCatalogueTemplates();
    engine::Canvas* mainCanvas = BuildPanelCanvases()->mainCanvas;
    BuildSceneBackground(mainCanvas->gameObject());

    // Built inactive so every reference is in place before the screen wakes.
    auto* screen = engine::GameObject::Create("UIHome", &mainCanvas->gameObject());
    screen->transform().SetStretch();
    screen->SetActive(false);
    // Added while the screen is off, so UIHome does not wake until SetActive(true), when the
    // helpers have filled its fields.
    auto* home = screen->AddComponent<UI::UIHome>();
    home->defaultShow = true;
    BuildTitle(*screen);
    BuildBestScore(*home, *screen);
    // The place is created first because the carousel is built inside it; the returned component
    // is what UIHome keeps.
    home->uiHomeLevels = BuildHomeLevels(*BuildHomeLevelsPlace(*screen));
    BuildLevelsButton(*home, *screen);
    BuildStartButton(*home, *screen);
    // Covers the fields set by all the helpers above, so a helper that stops setting one shows up
    // here, before the screen wakes.
    engine::Check::Refs(kHomeScene, {{"UIHome.btnStart", home->btnStart},
                                     {"UIHome.btnLevels", home->btnLevels},
                                     {"UIHome.txtBestScore", home->txtBestScore},
                                     {"UIHome.uiHomeLevels", home->uiHomeLevels},
                                     {"UIHome.btnBest", home->btnBest},
                                     {"UIHome.objLevelCaption", home->objLevelCaption},
                                     {"UIHome.objAllComplete", home->objAllComplete},
                                     {"UIHome.txtJourneyLevel", home->txtJourneyLevel},
                                     {"UIHome.txtPuzzleCount", home->txtPuzzleCount},
                                     {"UIHome.objRedPointLevels", home->objRedPointLevels}});
    screen->SetActive(true);

    // Gets its own object without a parent, outside the screen. It is created after the screen is
    // switched on, so UIHome is already active when the controller appears.
    engine::GameObject::Create("HomeScene")->AddComponent<HomeScene>();
}

}  // namespace

void RegisterHomeScene() {
    engine::SceneManager::Register(kHomeScene, BuildHomeScene);
}

}  // namespace Tile::Scenes
