/*
 * Builds the head-up display of the game scene: the top bar, the guide steps below it, the combo
 * progress bar with its box, and the banner that announces a level's target. The code only creates
 * objects and wires them into the public fields of the UI components; values start as placeholders
 * such as "0". The bar holds three groups, for plain score, target score and items to collect,
 * laid over the same area. The bar and the banner share AddCounterRow and BuildTargetItem, so
 * their counters have the same structure and differ only in size and spacing. In BuildLevelTarget
 * the order matters, because its component must not wake up before its fields are set.
 */
#include "src/scenes/GameHudLayout.h"

#include <fmt/format.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/screens/UIComboCollect.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UIGuideStep.h"
#include "src/ui/screens/UILevelTarget.h"

namespace Tile::Scenes {

namespace {

constexpr int kItemKinds = 6;
// At least the largest number of collect entries of any level.
constexpr int kTargetCounters = 4;
// Also places the guide steps, so a taller bar pushes them down with it.
constexpr float kBarHeight = 300;
constexpr engine::Color kDim{1, 1, 1, 0.55f};

// One burst per item kind: a flash that grows and fades while it lives.
std::vector<engine::Prefab> CollectEffectTemplates() {
    std::vector<engine::Prefab> list;
    for (int i = 0; i < kItemKinds; ++i) {
        // The list index and the item id differ by kFirstItemId: entry 0 belongs to the first id.
        // Whoever picks an effect from the list by id has to subtract that offset.
        const int id = UI::UILevelTarget_Item::kFirstItemId + i;
        // The id is captured by value, because the builder is stored in the prefab and can run
        // after this loop has ended.
        list.emplace_back(fmt::format("effect_collect_{0}", id), [id](engine::GameObject& root) {
            root.transform().SetFixed({0.5f, 0.5f}, {150, 150});
            auto* flash = root.AddComponent<engine::Image>();
            flash->SetSprite("light_flash");
            flash->SetRaycastTarget(false);
            AddPicture(root, "sparkle", fmt::format("item_{0}_s", id).c_str(), {60, 60}, {0, 0});
            // The scale is set on the root, so flash and item picture grow together from 0.4 to
            // 1.3.
            root.transform().SetLocalScale({0.4f, 0.4f, 1});
            engine::Tweens::DOScale(root.transform(), 1.3f, 0.6f).SetEase(engine::Ease::OutQuad);
            // The fade touches only the flash, not the item picture. It waits 0.3 s and ends at
            // 0.9 s, so it goes on for 0.3 s after the growth has stopped.
            engine::Tweens::DOFade(flash, 0, 0.6f).SetDelay(0.3f);
        });
    }
    return list;
}

void BuildScoreGroup(UI::UIGameTop& top, engine::GameObject& bar) {
    auto* group = engine::GameObject::Create("objScore", &bar);
    // Stretched over the whole bar like the two other groups, so offsets mean the same in each and
    // the groups overlap when more than one is active.
    group->transform().SetStretch();
    top.objScore = group;
    AddPicture(*group, "imgBest", "icon_trophy", {64, 64}, {-70, 80});
    top.txtHighScore = AddTextAt(*group, "txtHighScore", "0", 56, kScreenGold, {240, 80}, {40, 80});
    top.txtHighScore->SetOutline(kScreenInk, 3);
    // A soft copy behind the score gives it depth.
    top.txtComboScore = AddTextAt(*group, "txtComboScore", "0", 128, engine::Color(0, 0, 0, 0.18f),
                                  {600, 150}, {6, -36});
    // Created after the dark copy and therefore drawn over it. The copy sits 6 to the right and 6
    // lower, which makes it look like a shadow; both need the same font size and box for this.
    top.txtNowScore =
        AddTextAt(*group, "txtNowScore", "0", 128, engine::Color::white(), {600, 150}, {0, -30});
    top.txtNowScore->SetOutline(kScreenInk, 5);
}

void BuildTargetScoreGroup(UI::UIGameTop& top, engine::GameObject& bar) {
    auto* group = engine::GameObject::Create("objTargetScore", &bar);
    group->transform().SetStretch();
    top.objTargetScore = group;
    top.txtTargetNow =
        AddTextAt(*group, "txtTargetNow", "0", 104, engine::Color::white(), {500, 130}, {0, 40});
    top.txtTargetNow->SetOutline(kScreenInk, 5);

    auto* sliderObject = engine::GameObject::Create("sliderTarget", group);
    // The track reaches from x = -310 to 250, exactly where the 160 wide badge centred at 330
    // begins.
    sliderObject->transform().SetFixed({0.5f, 0.5f}, {560, 44}, {-30, -70});
    auto* track = sliderObject->AddComponent<engine::Image>();
    track->SetSprite("panel");
    track->SetType(engine::Image::Type::Sliced);
    track->SetColor(engine::Color(0, 0, 0, 0.25f));
    auto* fillArea = engine::GameObject::Create("fillArea", sliderObject);
    // An inset of 6 on each side leaves 548 x 32 of the 560 x 44 track, so a dark rim stays
    // visible around the fill.
    fillArea->transform().SetStretch(6, 6, 6, 6);
    auto* fill = engine::GameObject::Create("fill", fillArea);
    fill->transform().SetStretch();
    AddImage(*fill, "btn_green", engine::Color::white());
    top.sliderTarget = sliderObject->AddComponent<engine::Slider>();
    // The slider shows its value by changing this rectangle, so the fill object has to exist
    // before the slider is wired.
    top.sliderTarget->SetFillRect(&fill->transform());
    // The slider is a display only; the player can't drag it.
    top.sliderTarget->SetInteractable(false);

    auto* badge = engine::GameObject::Create("target", group);
    badge->transform().SetFixed({0.5f, 0.5f}, {160, 90}, {330, -70});
    AddPicture(*badge, "imgStar", "icon_star", {86, 86}, {0, 0});
    top.txtTargetScore =
        AddTextAt(*badge, "txtTargetScore", "0", 48, engine::Color::white(), {220, 70}, {0, -56});
    top.txtTargetScore->SetOutline(kScreenInk, 4);
}

// Creates a fixed set of counters in advance. Four icons of 120 with gaps of 50 need 630 units; a
// level with fewer entries can switch the rest off, and the row closes up.
void BuildTargetItemsGroup(UI::UIGameTop& top, engine::GameObject& bar) {
    auto* group = engine::GameObject::Create("objTargetItems", &bar);
    group->transform().SetStretch();
    top.objTargetItems = group;
    engine::GameObject* row = AddCounterRow(*group, 50, -10);
    for (int i = 0; i < kTargetCounters; ++i) {
        top.lstTargetItems.push_back(
            BuildTargetItem(*row, fmt::format("targetItem{0}", i), 120, {0, 0}));
    }
}

// Builds the three-step progress line. It is a child of the canvas, not of the bar, so hiding the
// bar does not hide it.
UI::UIGuideStep* BuildGuideStep(engine::GameObject& canvas) {
    auto* go = engine::GameObject::Create("uiGuideStep", &canvas);
    go->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    go->transform().SetSizeDelta({420, 120});
    // Measured from the top edge of the canvas: 300 for the bar plus 40 puts the anchored point
    // 340 below the edge.
    go->transform().SetAnchoredPosition({0, -kBarHeight - 40});
    auto* guide = go->AddComponent<UI::UIGuideStep>();
    AddPicture(*go, "line", "panel", {300, 14}, {0, 20}, engine::Color(0, 0, 0, 0.25f))
        ->SetPreserveAspect(false);
    // The fill is 280 x 10 on a line of 300 x 14, which leaves a rim of 10 at the ends and 2 above
    // and below.
    guide->imgFill = AddPicture(*go, "imgFill", "btn_green", {280, 10}, {0, 20});
    guide->imgFill->SetPreserveAspect(false);
    guide->imgFill->SetType(engine::Image::Type::Filled);
    guide->imgFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The star starts at x = -140, straight above the label of step 1.
    guide->imgStep = AddPicture(*go, "imgStep", "icon_star", {60, 60}, {-140, 20});
    // Holds the addresses of the three fields, so the loop can write each new label into the
    // component. The labels land at x = -140, 0 and 140.
    engine::Text** labels[] = {&guide->txtStep1, &guide->txtStep2, &guide->txtStep3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = AddTextAt(*go, fmt::format("txtStep{0}", i + 1), fmt::format("{0}", i + 1), 40,
                               kDim, {100, 50}, {-140.0f + 140.0f * static_cast<float>(i), -30});
    }
    // The steps start hidden. The check after this looks only at the stored pointers, so it works
    // on an inactive object too.
    go->SetActive(false);
    engine::Check::Refs("UIGuideStep", {{"UIGuideStep.imgFill", guide->imgFill},
                                        {"UIGuideStep.imgStep", guide->imgStep},
                                        {"UIGuideStep.txtStep1", guide->txtStep1},
                                        {"UIGuideStep.txtStep2", guide->txtStep2},
                                        {"UIGuideStep.txtStep3", guide->txtStep3}});
    return guide;
}

}  // namespace

// A centred row: counters that are switched off leave no gap.
engine::GameObject* AddCounterRow(engine::GameObject& parent, float spacing, float y) {
    auto* row = engine::GameObject::Create("row", &parent);
    // The anchors span the parent's width, and the size delta of 0 adds nothing to it. The row is
    // thus as wide as its parent and 180 high, which gives the layout room to centre the counters.
    row->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    row->transform().SetSizeDelta({0, 180});
    row->transform().SetAnchoredPosition({0, y});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = spacing;
    return row;
}

// Builds one counter: icon, remaining count, done mark and glow. Sizes and offsets are fractions
// of iconSize, so the 120 version in the bar and the 140 version in the banner keep the same
// proportions. For 120 the count has font size 50.4 and sits at (50.4, -45.6). Inside a counter
// row the layout group sets the position, so the callers here pass {0, 0}.
UI::UILevelTarget_Item* BuildTargetItem(engine::GameObject& parent, const std::string& name,
                                        float iconSize, engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, {iconSize, iconSize}, position);
    auto* item = go->AddComponent<UI::UILevelTarget_Item>();
    item->imgIcon = AddPicture(*go, "imgIcon", "item_101", {iconSize, iconSize}, {0, 0});
    item->objDoneEffect =
        &AddPicture(*go, "objDoneEffect", "light_flash", {iconSize * 1.6f, iconSize * 1.6f}, {0, 0})
             ->gameObject();
    // The glow is created after the icon and would cover it, so it is moved to the back.
    item->objDoneEffect->SetSiblingIndex(0);
    item->txtCount = AddTextAt(*go, "txtCount", "", iconSize * 0.42f, engine::Color::white(),
                               {iconSize, iconSize * 0.5f}, {iconSize * 0.42f, -iconSize * 0.38f});
    item->txtCount->SetOutline(kScreenInk, 4);
    // At size 120 the star sits at (45.6, -43.2), almost on the spot of the count, and is drawn
    // over it because it is created later.
    item->objDone = &AddPicture(*go, "objDone", "icon_star", {iconSize * 0.55f, iconSize * 0.55f},
                                {iconSize * 0.38f, -iconSize * 0.36f})
                         ->gameObject();
    // Each counter gets its own full list, because the item kind it will show is not known while
    // building.
    item->lstEffectTemplates = CollectEffectTemplates();
    item->objDone->SetActive(false);
    item->objDoneEffect->SetActive(false);
    engine::Check::Refs("UILevelTarget_Item",
                        {{"UILevelTarget_Item.imgIcon", item->imgIcon},
                         {"UILevelTarget_Item.objDoneEffect", item->objDoneEffect},
                         {"UILevelTarget_Item.txtCount", item->txtCount},
                         {"UILevelTarget_Item.objDone", item->objDone}});
    return item;
}

UI::UIGameTop* BuildGameTop(engine::GameObject& canvas) {
    auto* bar = engine::GameObject::Create("UIGameTop", &canvas);
    bar->transform().SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge and the anchors along the top of the canvas, the bar hangs
    // down from the screen edge, and its height grows downwards only.
    bar->transform().SetPivot({0.5f, 1});
    bar->transform().SetSizeDelta({0, kBarHeight});
    auto* top = bar->AddComponent<UI::UIGameTop>();
    top->btnSet = AddRoundButton(*bar, "btnSet", "btn_blue", "icon_settings", 130, {-420, 20});
    // The dot is a child of the settings button, so it moves and hides together with it. At (46,
    // 46) it sits at the button's upper right.
    top->objRedDotSet =
        &AddPicture(top->btnSet->gameObject(), "objRedDotSet", "btn_red", {36, 36}, {46, 46})
             ->gameObject();
    top->btnTop = AddRoundButton(*bar, "btnTop", "btn_yellow", "icon_trophy", 130, {420, 20});
    BuildScoreGroup(*top, *bar);
    BuildTargetScoreGroup(*top, *bar);
    BuildTargetItemsGroup(*top, *bar);
    // Built on the canvas after the bar, while the bar's component keeps the pointer to it.
    top->uiGuideStep = BuildGuideStep(canvas);
    return top;
}

UI::UIComboCollect* BuildComboCollect(engine::GameObject& canvas, float y) {
    auto* go = engine::GameObject::Create("UIComboCollect", &canvas);
    go->transform().SetFixed({0.5f, 0.5f}, {640, 110}, {0, y});
    auto* combo = go->AddComponent<UI::UIComboCollect>();
    auto* track = engine::GameObject::Create("track", go);
    // The track covers x from -290 to 170 and the box button 190 to 310, so 20 units separate them
    // within the total width of 640.
    track->transform().SetFixed({0.5f, 0.5f}, {460, 40}, {-60, 0});
    AddImage(*track, "panel", engine::Color(0, 0, 0, 0.25f));
    // 448 x 30 on a track of 460 x 40 leaves a rim of 6 at the ends and 5 above and below. The
    // horizontal fill set below then reveals the bar from one side as progress grows.
    combo->imgProgressBar = AddPicture(*track, "imgProgressBar", "btn_yellow", {448, 30}, {0, 0});
    combo->imgProgressBar->SetPreserveAspect(false);
    combo->imgProgressBar->SetType(engine::Image::Type::Filled);
    combo->imgProgressBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    combo->txtComboNum =
        AddTextAt(*go, "txtComboNum", "", 48, engine::Color::white(), {200, 60}, {-60, 48});
    combo->txtComboNum->SetOutline(kScreenInk, 4);

    combo->btnBox = AddButton(*go, "btnBox", "", "panel", {120, 120}, {250, 0});
    // The button's own graphic turns transparent but still catches touches. What the player sees
    // are the box pictures placed inside it.
    combo->btnBox->targetGraphic()->SetColor(engine::Color(1, 1, 1, 0));
    engine::GameObject& box = combo->btnBox->gameObject();
    // Created first among the box pictures, so the glow lies behind both the closed and the open
    // box.
    combo->objBoxEffect =
        &AddPicture(box, "objBoxEffect", "light_flash", {200, 200}, {0, 0})->gameObject();
    combo->objBox = &AddPicture(box, "objBox", "colorbox_1", {100, 100}, {0, 0})->gameObject();
    // The open box uses the same sprite as the closed one. A different frame size, a slightly
    // lower position and the sparkle above tell them apart.
    combo->objBoxOpen =
        &AddPicture(box, "objBoxOpen", "colorbox_1", {110, 90}, {0, -6})->gameObject();
    AddPicture(*combo->objBoxOpen, "sparkle", "sparkle", {90, 90}, {0, 50});
    // The closed box is the starting state. Open box and glow are switched off, and the sparkle
    // goes with the open box as its child.
    combo->objBoxOpen->SetActive(false);
    combo->objBoxEffect->SetActive(false);
    return combo;
}

UI::UILevelTarget* BuildLevelTarget(engine::GameObject& canvas) {
    auto* root = engine::GameObject::Create("UILevelTarget", &canvas);
    // Switched off before the component is added, so that its creation hook waits until the object
    // is activated at the end. Without this the hook would run while the panels, counters and
    // animator are still unset.
    root->SetActive(false);
    root->transform().SetFixed({0.5f, 0.5f}, {860, 440}, {0, 150});
    auto* banner = root->AddComponent<UI::UILevelTarget>();

    auto* bg = engine::GameObject::Create("bg", root);
    bg->transform().SetStretch();
    AddImage(*bg, "panel", engine::Color::FromRgb(0xFFF7EA));
    AddTextAt(*bg, "txtTitle", "Target", 64, kScreenInk, {600, 90}, {0, 150});

    auto* scorePanel = engine::GameObject::Create("objScorePanel", root);
    scorePanel->transform().SetStretch();
    banner->objScorePanel = scorePanel;
    // The score badge is an object of its own inside the panel, so it can be scaled and moved
    // apart from the backdrop.
    auto* score = engine::GameObject::Create("objScore", scorePanel);
    score->transform().SetFixed({0.5f, 0.5f}, {200, 200}, {0, -30});
    banner->objScore = score;
    AddPicture(*score, "imgStar", "icon_star", {150, 150}, {0, 20});
    banner->txtScore =
        AddTextAt(*score, "txtScore", "0", 72, engine::Color::white(), {360, 90}, {0, -80});
    banner->txtScore->SetOutline(kScreenInk, 5);

    auto* itemsPanel = engine::GameObject::Create("objItemsPanel", root);
    itemsPanel->transform().SetStretch();
    banner->objItemsPanel = itemsPanel;
    // Four icons of 140 with gaps of 60 take 740 units, which fits the banner's width of 860.
    engine::GameObject* row = AddCounterRow(*itemsPanel, 60, -30);
    for (int i = 0; i < kTargetCounters; ++i) {
        banner->lstItems.push_back(
            BuildTargetItem(*row, fmt::format("bannerItem{0}", i), 140, {0, 0}));
    }

    // The animator sits on the banner root, but its clips work on the captured parts. The lambdas
    // hold plain pointers, so these parts must live as long as the banner does.
    auto* animator = root->AddComponent<engine::Animator>();
    banner->animator = animator;
    // The banner itself keeps its scale: the badge's home is a world position.
    animator->AddClip("Show", {"Show", 0.3f, [bg, itemsPanel, score](engine::Animator&) {
                                   for (engine::GameObject* part : {bg, itemsPanel, score}) {
                                       // Setting the scale outright also undoes an earlier "Hide",
                                       // which leaves the backdrop and the items panel at 0. They
                                       // then grow from 0.6 to full size.
                                       part->transform().SetLocalScale({0.6f, 0.6f, 1});
                                       engine::Tweens::DOScale(part->transform(), 1.0f, 0.3f)
                                           .SetEase(engine::Ease::OutBack);
                                   }
                               }});
    // The banner shrinks away but stays active: its target is still flying to the bar.
    animator->AddClip(
        "Hide",
        {"Hide", 0.25f, [bg, itemsPanel](engine::Animator&) {
             // Only the backdrop and the items panel shrink. The score badge is left out and keeps
             // its size, so it can still be seen on its way to the bar.
             engine::Tweens::DOScale(bg->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
             engine::Tweens::DOScale(itemsPanel->transform(), 0.0f, 0.25f)
                 .SetEase(engine::Ease::InBack);
         }});
    root->SetActive(true);  // its creation hook runs now and leaves it hidden
    return banner;
}

}  // namespace Tile::Scenes
