/*
 * Builds the three dialogs that can follow a journey level: completed, failed and the short "Well
 * Done!" one. RegisterJourneyDialogTemplates wraps a builder for each into a named panel template,
 * and the builder receives the root object to fill. Each builder adds its dialog component, gets a
 * body from BuildDialogLook, puts the score view and the collect view on separate panels, and
 * checks the references it stored. The small helpers at the top keep those two views alike across
 * the dialogs.
 */
#include "src/scenes/JourneyDialogTemplates.h"

#include <fmt/format.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/AudiosConfig.h"
#include "src/scenes/GameHudLayout.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/screens/DlgJourneyEnd.h"
#include "src/ui/screens/DlgJourneyFailed.h"
#include "src/ui/screens/DlgJourneyFinish.h"

namespace Tile::Scenes {

namespace {

// At least the largest number of collect entries of any level.
constexpr int kCounters = 4;
// Four icons of 150 with three gaps of 40 take 720 units, which fits the 940-wide dialogs. A
// larger size or more counters has to be checked against that width.
constexpr float kCounterSize = 150;

// The panel covers the whole body, so its children use the same coordinates as if they sat on the
// body, and the group can be shown or hidden with one switch.
engine::GameObject* AddPanel(engine::GameObject& body, const char* name) {
    auto* panel = engine::GameObject::Create(name, &body);
    panel->transform().SetStretch();
    return panel;
}

// Creates the full set of counters up front, whatever the level needs. Those switched off leave no
// gap in the row, so a level with two entries still shows them centred.
std::vector<UI::UILevelTarget_Item*> AddCounters(engine::GameObject& panel, float y) {
    engine::GameObject* row = AddCounterRow(panel, 40, y);
    std::vector<UI::UILevelTarget_Item*> items;
    // The position is zero because the row arranges its children. Index i in the returned list is
    // the object named "item" plus i.
    for (int i = 0; i < kCounters; ++i)
        items.push_back(BuildTargetItem(*row, fmt::format("item{0}", i), kCounterSize, {0, 0}));
    return items;
}

// The star badge with the counted score under it.
engine::GameObject* AddScoreBadge(engine::GameObject& panel, engine::Text*& text, float y) {
    auto* badge = engine::GameObject::Create("objScore", &panel);
    badge->transform().SetFixed({0.5f, 0.5f}, {260, 260}, {0, y});
    AddPicture(*badge, "imgStar", "icon_star", {200, 200}, {0, 40});
    // Writes the label into the caller's pointer, so one call gives both the badge, as the return
    // value, and its text. The label is wider than the badge, 600 against 260, to leave room for
    // long scores.
    text = AddTextAt(*badge, "txtScore", "0", 120, kScreenGold, {600, 150}, {0, -110});
    text->SetOutline(kScreenInk, 6);
    return badge;
}

// Lays out the dialog for both kinds of goal. The score panel and the items panel fill the same
// area with their captions at the same spot, so they are alternatives; neither is switched off
// here.
void BuildJourneyEnd(engine::GameObject& root) {
    auto* dialog = root.AddComponent<UI::DlgJourneyEnd>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Level Complete", {940, 1160});
    dialog->audioClip = AudiosConfig::Instance().yeah;

    dialog->objScorePanel = AddPanel(*body, "objScorePanel");
    AddTextAt(*dialog->objScorePanel, "txtCaption", "Target reached", 52, kScreenInk, {700, 80},
              {0, 330});
    // The call also sets dialog->txtScore through its second argument.
    dialog->objScore = AddScoreBadge(*dialog->objScorePanel, dialog->txtScore, 140);
    // The badge pops in from a little smaller.
    dialog->objScore->transform().SetLocalScale({0.6f, 0.6f, 1});

    dialog->objItemsPanel = AddPanel(*body, "objItemsPanel");
    AddTextAt(*dialog->objItemsPanel, "txtCaption", "All collected", 52, kScreenInk, {700, 80},
              {0, 330});
    dialog->lstItems = AddCounters(*dialog->objItemsPanel, 140);

    // Next Level and Continue have the same size and position, so just one of them should be
    // visible at a time. This builder leaves that choice open and switches neither off.
    dialog->btnNextLevel = AddIconButton(*body, "btnNextLevel", "Next Level", "btn_green",
                                         "icon_star", {640, 180}, {0, -170});
    dialog->btnContinue = AddIconButton(*body, "btnContinue", "Continue", "btn_green",
                                        "icon_trophy", {640, 180}, {0, -170});
    dialog->btnBack =
        AddIconButton(*body, "btnBack", "Back", "btn_yellow", "icon_home", {440, 140}, {0, -380});
    // lstItems is not listed because it is a list and not a single pointer; AddCounters always
    // returns it with kCounters entries.
    engine::Check::Refs("DlgJourneyEnd", {{"DlgJourneyEnd.objScorePanel", dialog->objScorePanel},
                                          {"DlgJourneyEnd.objScore", dialog->objScore},
                                          {"DlgJourneyEnd.txtScore", dialog->txtScore},
                                          {"DlgJourneyEnd.objItemsPanel", dialog->objItemsPanel},
                                          {"DlgJourneyEnd.btnNextLevel", dialog->btnNextLevel},
                                          {"DlgJourneyEnd.btnContinue", dialog->btnContinue},
                                          {"DlgJourneyEnd.btnBack", dialog->btnBack}});
}

void BuildJourneyFailed(engine::GameObject& root) {
    auto* dialog = root.AddComponent<UI::DlgJourneyFailed>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Level Failed", {940, 1160});
    dialog->audioClip = AudiosConfig::Instance().failed;

    // Here objScore is the full panel of the score view, not the star badge that has this name in
    // DlgJourneyEnd.
    dialog->objScore = AddPanel(*body, "objScore");
    AddTextAt(*dialog->objScore, "txtCaption", "Score", 52, kScreenInk, {700, 80}, {0, 330});
    dialog->txtScore =
        AddTextAt(*dialog->objScore, "txtScore", "0", 150, kScreenGold, {800, 190}, {0, 210});
    dialog->txtScore->SetOutline(kScreenInk, 6);
    // The bar covers x from -360 to 260, which leaves room on the right for the target star, whose
    // left edge is at 285.
    auto* sliderObject = engine::GameObject::Create("sliverScore", dialog->objScore);
    sliderObject->transform().SetFixed({0.5f, 0.5f}, {620, 50}, {-50, 60});
    auto* track = sliderObject->AddComponent<engine::Image>();
    track->SetSprite("panel");
    track->SetType(engine::Image::Type::Sliced);
    track->SetColor(engine::Color(0, 0, 0, 0.2f));
    auto* fillArea = engine::GameObject::Create("fillArea", sliderObject);
    // An inset of 6 on each side leaves 608 by 38 of the 620 by 50 track, so the track shows as a
    // rim around the fill.
    fillArea->transform().SetStretch(6, 6, 6, 6);
    auto* fill = engine::GameObject::Create("fill", fillArea);
    fill->transform().SetStretch();
    AddImage(*fill, "btn_yellow", engine::Color::white());
    // Added after the fill exists, since the slider needs the fill's transform to show its value.
    dialog->sliverScore = sliderObject->AddComponent<engine::Slider>();
    dialog->sliverScore->SetFillRect(&fill->transform());
    // The bar just reports progress, so the player must not be able to drag it.
    dialog->sliverScore->SetInteractable(false);
    AddPicture(*dialog->objScore, "imgTarget", "icon_star", {90, 90}, {330, 70});
    dialog->txtTargetScore =
        AddTextAt(*dialog->objScore, "txtTargetScore", "0", 48, kScreenInk, {240, 70}, {330, 0});

    dialog->objItems = AddPanel(*body, "objItems");
    AddTextAt(*dialog->objItems, "txtCaption", "Still to collect", 52, kScreenInk, {700, 80},
              {0, 330});
    // The other view of this dialog, in the same area as the score panel: counters for what the
    // level asked to collect.
    dialog->lstItems = AddCounters(*dialog->objItems, 150);

    // Same sizes and positions as the buttons of DlgJourneyEnd, so the main choice and the way
    // back stay in one place whether the level was won or lost.
    dialog->btnRetry = AddIconButton(*body, "btnRetry", "Retry", "btn_green", "icon_replay",
                                     {640, 180}, {0, -170});
    dialog->btnBack =
        AddIconButton(*body, "btnBack", "Home", "btn_yellow", "icon_home", {440, 140}, {0, -380});
    engine::Check::Refs("DlgJourneyFailed",
                        {{"DlgJourneyFailed.objScore", dialog->objScore},
                         {"DlgJourneyFailed.txtScore", dialog->txtScore},
                         {"DlgJourneyFailed.sliverScore", dialog->sliverScore},
                         {"DlgJourneyFailed.txtTargetScore", dialog->txtTargetScore},
                         {"DlgJourneyFailed.objItems", dialog->objItems},
                         {"DlgJourneyFailed.btnRetry", dialog->btnRetry},
                         {"DlgJourneyFailed.btnBack", dialog->btnBack}});
}

// Unlike the other two, this builder adds no buttons. It stores two sounds, one for a score win
// and one for a collect win, to go with its two panels.
void BuildJourneyFinish(engine::GameObject& root) {
    auto* dialog = root.AddComponent<UI::DlgJourneyFinish>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Level Complete", {940, 1000});
    dialog->audioWinScore = AudiosConfig::Instance().yeah;
    dialog->audioWinCollect = AudiosConfig::Instance().collection;
    // Created before the words and the panels, so the 900-unit flash comes ahead of them in the
    // body's child order.
    dialog->objEffect =
        &AddPicture(*body, "objEffect", "light_flash", {900, 900}, {0, 0})->gameObject();
    auto* wellDone =
        AddTextAt(*body, "objWellDone", "Well Done!", 110, kScreenGold, {860, 160}, {0, 250});
    wellDone->SetOutline(kScreenInk, 6);
    dialog->objWellDone = &wellDone->gameObject();
    dialog->objScorePanel = AddPanel(*body, "objScorePanel");
    // The returned badge is not kept, because this dialog has a field for the text and none for
    // the badge.
    AddScoreBadge(*dialog->objScorePanel, dialog->txtScore, -80);
    dialog->objItemsPanel = AddPanel(*body, "objItemsPanel");
    dialog->lstItems = AddCounters(*dialog->objItemsPanel, -80);
    engine::Check::Refs("DlgJourneyFinish",
                        {{"DlgJourneyFinish.objEffect", dialog->objEffect},
                         {"DlgJourneyFinish.objWellDone", dialog->objWellDone},
                         {"DlgJourneyFinish.objScorePanel", dialog->objScorePanel},
                         {"DlgJourneyFinish.txtScore", dialog->txtScore},
                         {"DlgJourneyFinish.objItemsPanel", dialog->objItemsPanel}});
}

}  // namespace

// The names are plain strings that the compiler does not tie to the classes, so renaming a dialog
// means changing its string here too. The builders are passed as functions and are given a root by
// the template.
void RegisterJourneyDialogTemplates() {
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("DlgJourneyEnd", BuildJourneyEnd));
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DlgJourneyFailed", BuildJourneyFailed));
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DlgJourneyFinish", BuildJourneyFinish));
}

}  // namespace Tile::Scenes
