/*
 * Joins the game's events to the screens, so the game raises events without calling the screens
 * itself. Some events only notify, while others are questions whose handler answers through a
 * reference parameter. Each subscription is tied to the object passed to Connect, and a screen
 * missing from GameScreens is skipped.
 */
#include "src/ui/screens/GameScreensLink.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "src/core/PropManager.h"
#include "src/core/TileGame.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgGetProp.h"
#include "src/ui/screens/DlgRevive.h"
#include "src/ui/screens/UIComboCollect.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UIGuideStep.h"
#include "src/ui/screens/UILevelTarget.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

namespace {

void LinkCombo(TileGame& game, UIComboCollect& combo) {
    game.onComboCount.Connect(combo, [&combo](int num, bool revoke, bool restart) {
        combo.SetComboNum(num, revoke, restart);
    });
    game.onComboMeterShown.Connect(combo,
                                   [&combo](bool shown) { combo.gameObject().SetActive(shown); });
}

void LinkTop(TileGame& game, UIGameTop& top) {
    game.onLevelTarget.Connect(top,
                               [&top](const LevelTarget* target) { top.SetLevelTarget(target); });
    // A question to the HUD: where does a collected item fly to, and what runs on arrival? With no
    // goal for the id, target stays as the game passed it. The returned action holds the item by
    // plain pointer, so it is valid only while that item exists.
    game.onCollectTarget.Connect(
        top, [&top](int itemId, std::optional<TileGame::CollectTarget>& target) {
            UILevelTarget_Item* item = top.GetTargetItem(itemId);
            if (item) target = TileGame::CollectTarget{item->pos(), [item] { item->GetOneItem(); }};
        });
    if (UIGuideStep* guide = top.uiGuideStep) {
        game.onGuideStepShown.Connect(
            *guide, [guide](bool shown) { guide->gameObject().SetActive(shown); });
        game.onGuideStep.Connect(*guide, [guide](int step) { guide->SetStep(step); });
    }
}

void LinkLevelTarget(TileGame& game, UILevelTarget& banner) {
    game.onLevelTargetBanner.Connect(banner, [&banner] { banner.Show(); });
    // Only a null target acts here, by hiding the banner; a real target does not show it, since
    // that is left to onLevelTargetBanner.
    game.onLevelTarget.Connect(banner, [&banner](const LevelTarget* target) {
        if (!target) banner.gameObject().SetActive(false);
    });
}

void LinkDialogs(TileGame& game, PropManager* props) {
    // Tied to the game itself, because the dialog is loaded only when an offer comes. Setting
    // shown tells the game that its offer was taken up, and the player's choice comes back later
    // through answer.
    game.onReviveOffer.Connect(game, [](const std::function<void(bool)>& answer, bool& shown) {
        TILEVO_CHECK(UIFrame::UISystem::haveInstance());
        auto* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgRevive>();
        TILEVO_CHECK(dlg);
        shown = true;
        dlg->Show(answer);
    });
    if (!props) return;
    props->onAskForMore.Connect(*props, [] {
        TILEVO_CHECK(UIFrame::UISystem::haveInstance());
        // A dialog that cannot be loaded drops the request, unlike the revive offer, which checks
        // that its dialog exists.
        if (auto* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgGetProp>()) dlg->ShowOnAdd();
    });
}

}  // namespace

void LinkGameScreens(TileGame& game, const GameScreens& screens) {
    // The order of subscription is the order the screens hear an event in.
    if (screens.combo) LinkCombo(game, *screens.combo);
    // The HUD and the banner both listen to onLevelTarget; linked in this order, the HUD has the
    // new target before the banner reacts.
    if (screens.top) LinkTop(game, *screens.top);
    if (screens.levelTarget) LinkLevelTarget(game, *screens.levelTarget);
    LinkDialogs(game, screens.props);
}

}  // namespace Tile::UI
