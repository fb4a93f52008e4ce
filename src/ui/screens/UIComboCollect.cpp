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
    if (btnBox) btnBox->onClick().Connect(*this, [this] { OnBoxClick(); });
    // Combos fill the gift box in classic games only.
    gameObject().SetActive(TileGloble::gameMode() != GameMode::Journey);
}

void UIComboCollect::Clear() {
    if (txtComboNum) txtComboNum->SetText("");
    _collectNum = 0;
    if (imgProgressBar) imgProgressBar->SetFillAmount(0);
    if (objBox) objBox->SetActive(true);
    if (objBoxOpen) objBoxOpen->SetActive(false);
    if (objBoxEffect) objBoxEffect->SetActive(false);
}

void UIComboCollect::SetComboNum(int num, bool revoke, bool restart) {
    if (TileGloble::gameMode() != GameMode::Classic) return;
    const ComboCollectCfg& cfg = CloudConfig::comboCollectCfg();
    if (num <= 0) {
        Clear();
        if (restart) _target = static_cast<float>(cfg.targetPoint);
        return;
    }
    if (txtComboNum) txtComboNum->SetText(fmt::format("x{0}", num));
    _collectNum += revoke ? -1 : 1;
    if (_target > static_cast<float>(_collectNum)) {
        if (imgProgressBar)
            imgProgressBar->SetFillAmount(static_cast<float>(_collectNum) / _target);
        return;
    }
    if (imgProgressBar) imgProgressBar->SetFillAmount(1);
    if (objBoxEffect) objBoxEffect->SetActive(true);
    if (cfg.autoShow && objBox && objBox->activeSelf()) ShowGetPropDlg();
}

void UIComboCollect::OnBoxClick() {
    if (imgProgressBar && imgProgressBar->fillAmount() == 1) ShowGetPropDlg();
}

void UIComboCollect::ShowGetPropDlg() {
    if (objBoxEffect) objBoxEffect->SetActive(false);
    if (objBox) objBox->SetActive(false);
    if (objBoxOpen) objBoxOpen->SetActive(true);
    if (!UIFrame::UISystem::haveInstance()) return;
    DlgGetProp* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgGetProp>();
    if (!dlg) return;
    engine::WeakRef<UIComboCollect> self(this);
    dlg->onGet = [self] {
        if (self) self->OnGetProp();
    };
    dlg->ShowFromBox(objBox ? objBox->transform().position() : transform().position());
}

void UIComboCollect::OnGetProp() {
    Clear();
    _target += static_cast<float>(CloudConfig::comboCollectCfg().incPoint);
}

}  // namespace Tile::UI
