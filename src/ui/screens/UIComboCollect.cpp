/*
 * Keeps the gift box meter: SetComboNum moves the step count towards a target, a full bar lets the
 * box open the get-prop dialog, and taking the prop empties the meter and raises the target.
 */
#include "src/ui/screens/UIComboCollect.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgGetProp.h"

namespace Tile::UI {

void UIComboCollect::Start() {
    Clear();
    _target = static_cast<float>(CloudConfig::comboCollectCfg().targetPoint);
    btnBox->onClick().Connect(*this, [this] { OnBoxClick(); });
    // Combos fill the gift box in classic games only.
    gameObject().SetActive(TileGloble::gameMode() != GameMode::Journey);
}

void UIComboCollect::Clear() {
    txtComboNum->SetText("");
    _collectNum = 0;
    imgProgressBar->SetFillAmount(0);
    objBox->SetActive(true);
    objBoxOpen->SetActive(false);
    objBoxEffect->SetActive(false);
}

void UIComboCollect::SetComboNum(int num, bool revoke, bool restart) {
    if (TileGloble::gameMode() != GameMode::Classic) return;
    const ComboCollectCfg& cfg = CloudConfig::comboCollectCfg();
    // The end of a combo empties the meter but keeps a raised target; only a restart puts it back
    // to the configured one.
    if (num <= 0) {
        Clear();
        if (restart) _target = static_cast<float>(cfg.targetPoint);
        return;
    }
    txtComboNum->SetText(fmt::format("x{0}", num));
    // Each call is one step whatever num is, which only feeds the label; a revoked move takes its
    // step back. With a target of 25, the tenth step fills 10 / 25 = 0.4.
    _collectNum += revoke ? -1 : 1;
    if (_target > static_cast<float>(_collectNum)) {
        imgProgressBar->SetFillAmount(static_cast<float>(_collectNum) / _target);
        return;
    }
    imgProgressBar->SetFillAmount(1);
    objBoxEffect->SetActive(true);
    // An inactive box has already been opened, so further steps do not open the dialog again
    // before Clear restores it.
    if (cfg.autoShow && objBox->activeSelf()) ShowGetPropDlg();
}

void UIComboCollect::OnBoxClick() {
    // The exact comparison holds because a full bar is set to 1 itself.
    if (imgProgressBar->fillAmount() == 1) ShowGetPropDlg();
}

void UIComboCollect::ShowGetPropDlg() {
    objBoxEffect->SetActive(false);
    objBox->SetActive(false);
    objBoxOpen->SetActive(true);
    if (!UIFrame::UISystem::haveInstance()) return;
    DlgGetProp* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgGetProp>();
    if (!dlg) return;
    // The dialog may outlive the meter (a scene change while it is open).
    engine::WeakRef<UIComboCollect> self(this);
    dlg->onGet = [self] {
        if (self) self->OnGetProp();
    };
    dlg->ShowFromBox(objBox->transform().position());
}

void UIComboCollect::OnGetProp() {
    Clear();
    _target += static_cast<float>(CloudConfig::comboCollectCfg().incPoint);
}

}  // namespace Tile::UI
