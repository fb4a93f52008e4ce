#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/framework/SingletonScene.h"
#include "src/persistence/SettingsInt.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tile {

// The undo prop: the player's count, its button and the way to earn more.
class PropManager : public FrameWork::SingletonScene<PropManager> {
public:
    static constexpr const char* kRevokeKey = "revoke_num";
    // Said when undo is tapped with none left; the plus button beside it offers one.
    static constexpr const char* kNoUndoText = "No undo left: tap + to get one";

    engine::GameObject* objRevoke = nullptr;
    engine::Button* btnRevoke = nullptr;
    engine::Text* txtRevokeNum = nullptr;
    engine::Button* btnAddRevoke = nullptr;
    // The add button asks for a way to earn more undos; the screens answer with their offer.
    engine::Event<> onAskForMore;

    // Gives 0 until Start has opened the setting.
    int revokeNum() const { return _revokeNum ? _revokeNum->value() : 0; }
    engine::Vector3 revokePos() const;
    engine::Vector2 revokeSize() const;

    // Logs each reference the builder left out; the methods use them unchecked.
    bool CheckRefs() const;
    void OnRevokeClick();
    void OnRevokeNumChange(int num);
    void OnAddRevokeClick();
    void AddRevokeNum(int addVal);

protected:
    void Start() override;

private:
    std::unique_ptr<FrameWork::SettingsInt> _revokeNum;
    // Its callbacks capture this. Declared after _revokeNum, so it is destroyed first.
    engine::ConnectionBag _connections;
};

}  // namespace Tile
