#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace UIFrame {

class UIDialog;

enum class AnimType { Scale = 0, Blend = 1 };

// The show and hide animation of a dialog: a pop-in of its body (or a fade of its
// background) and a fade of the dimming mask behind it.
class UIDialogAnim : public engine::Component {
public:
    engine::Image* imgBlendMask = nullptr;  // optional: the scene behind stays undimmed
    float maskFade = 0.5f;
    engine::Image* imgBG = nullptr;  // optional: only a Blend animation fades it
    UIDialog* uiDialog = nullptr;
    engine::RectTransform* trans = nullptr;
    bool hasShowAnim = true;
    bool hasHideAnim = false;
    float showAnimTime = 0.2f;
    float hideAnimTime = 0.2f;
    engine::Ease showAnimEase = engine::Ease::OutBack;
    engine::Ease hideAnimEase = engine::Ease::OutQuint;
    AnimType showAnimType = AnimType::Scale;
    AnimType hideAnimType = AnimType::Scale;

    static constexpr engine::Ease kMaskEase = engine::Ease::Linear;

protected:
    void Awake() override;

private:
    void OnShow();
    void OnHide();
    // A new step replaces the previous one, so a hide that is cut short by a show never
    // deactivates the dialog afterwards.
    void KillRunning();

    engine::ConnectionBag _dialog;
    engine::Tween _body;
    engine::Tween _mask;
};

}  // namespace UIFrame
