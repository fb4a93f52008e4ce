/*
 * Runs the undo button and the stored count behind it. Start opens the setting and ties it to the
 * label and the two buttons. After that a change is made to the setting alone, and its change
 * event redraws the label.
 */
#include "src/core/PropManager.h"

#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"

namespace Tile {

bool PropManager::CheckRefs() const {
    return engine::Check::Refs("PropManager", {{"PropManager.objRevoke", objRevoke},
                                               {"PropManager.btnRevoke", btnRevoke},
                                               {"PropManager.txtRevokeNum", txtRevokeNum},
                                               {"PropManager.btnAddRevoke", btnAddRevoke}});
}

void PropManager::Start() {
    // Opened first, because the label and the button handlers below read it.
    _revokeNum = std::make_unique<FrameWork::SettingsInt>(kRevokeKey, 0);
    objRevoke->SetActive(TileGloble::gameMode() == GameMode::Classic);
    _connections += btnRevoke->onClick().Connect([this] { OnRevokeClick(); });
    _connections += btnAddRevoke->onClick().Connect([this] { OnAddRevokeClick(); });
    OnRevokeNumChange(_revokeNum->value());
    _connections +=
        _revokeNum->onValueChange.Connect([this](const int& n) { OnRevokeNumChange(n); });
}

engine::Vector3 PropManager::revokePos() const {
    return btnRevoke->transform().position();
}

engine::Vector2 PropManager::revokeSize() const {
    return btnRevoke->transform().size();
}

void PropManager::OnRevokeClick() {
    // Before Start the count reads as 0, so this test also keeps the code below from using an
    // unopened setting.
    if (revokeNum() <= 0) {
        engine::Toast::Show(kNoUndoText);
        return;
    }
    // An undo is charged only when it took place: with 3 left, a refused one leaves 3 and a done
    // one leaves 2.
    if (TileGloble::DoRevoke()) _revokeNum->SetVal(revokeNum() - 1);
}

void PropManager::OnRevokeNumChange(int num) {
    txtRevokeNum->SetText(std::to_string(num));
}

void PropManager::OnAddRevokeClick() {
    onAskForMore.Invoke();
}

void PropManager::AddRevokeNum(int addVal) {
    // The count is opened at Start; before it there is no stored count to add to.
    if (_revokeNum) _revokeNum->SetVal(revokeNum() + addVal);
}

}  // namespace Tile
