#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Tile::UI {

// Hands out undo props: from the full combo box (one free, or two for a video) or from the
// undo's add button (one for a video).
class DlgGetProp : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Button* btnGetAd = nullptr;
    engine::Button* btnGetAd2 = nullptr;
    engine::Image* imgProp = nullptr;
    engine::GameObject* objShowPos = nullptr;
    // The dialog's own background picture, faded in by the box animation.
    engine::Image* imgBackground = nullptr;
    float flyTime = 1.0f;
    engine::Ease flyEase = engine::Ease::OutQuad;
    float scaleTime = 1.0f;
    engine::Ease scaleEase = engine::Ease::OutQuad;
    std::function<void()> onGet;

    void Show() override;
    void ShowOnAdd();
    void ShowFromBox(engine::Vector3 boxPos);
    void GetProp();
    void GetPropByAD();
    void GetPropByAD2();

protected:
    void Start() override;

private:
    void ShowButtons(bool boxFace);
    void Grant(int count);
    void GrantByVideo(int count);
    engine::ConnectionBag _connections;
};

}  // namespace Tile::UI
