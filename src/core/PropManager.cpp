#include "src/core/PropManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"

namespace Tile {

void PropManager::Start() {
    _revokeNum = std::make_unique<FrameWork::SettingsInt>(kRevokeKey, 0);
    if (objRevoke) objRevoke->SetActive(TileGloble::gameMode() == GameMode::Classic);
    if (btnRevoke) _connections += btnRevoke->onClick().Connect([this] { OnRevokeClick(); });
    if (btnAddRevoke)
        _connections += btnAddRevoke->onClick().Connect([this] { OnAddRevokeClick(); });
    OnRevokeNumChange(_revokeNum->value());
    _connections +=
        _revokeNum->onValueChange.Connect([this](const int& n) { OnRevokeNumChange(n); });
}

engine::Vector3 PropManager::revokePos() const {
    return btnRevoke ? btnRevoke->transform().position() : engine::Vector3{};
}

engine::Vector2 PropManager::revokeSize() const {
    return btnRevoke ? btnRevoke->transform().size() : engine::Vector2{};
}

void PropManager::OnRevokeClick() {
    if (revokeNum() <= 0) {
        engine::Toast::Show(kNoUndoText);
        return;
    }
    if (TileGloble::DoRevoke()) _revokeNum->SetVal(revokeNum() - 1);
}

void PropManager::OnRevokeNumChange(int num) {
    if (txtRevokeNum) txtRevokeNum->SetText(std::to_string(num));
}

void PropManager::OnAddRevokeClick() {
    onAskForMore.Invoke();
}

void PropManager::AddRevokeNum(int addVal) {
    if (_revokeNum) _revokeNum->SetVal(revokeNum() + addVal);
}

}  // namespace Tile
