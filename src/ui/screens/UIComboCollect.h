#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {

// The combo-collect meter of classic play: each clearing move of a combo fills it by one step;
// full, its gift box opens the get-prop dialog.
class UIComboCollect : public engine::Component {
public:
    static constexpr float kInitialTarget = 25;

    engine::Text* txtComboNum = nullptr;
    engine::Image* imgProgressBar = nullptr;
    engine::GameObject* objBox = nullptr;
    engine::GameObject* objBoxOpen = nullptr;
    engine::GameObject* objBoxEffect = nullptr;
    engine::Button* btnBox = nullptr;

    int collectNum() const { return _collectNum; }
    float target() const { return _target; }

    void SetComboNum(int num, bool revoke, bool restart);
    void Clear();
    void OnBoxClick();
    void ShowGetPropDlg();
    void OnGetProp();

protected:
    void Start() override;

private:
    int _collectNum = 0;
    float _target = kInitialTarget;
};

}  // namespace Tile::UI
