/*
 * Shows one text message at a time on an overlay that lasts across scenes. Show creates the toast
 * on first use and hands the text to Present, which clears away any earlier message and starts
 * IE_Fade to hold, fade and hide the new one. Awake builds the pill, image and label that the
 * other methods use, so it must have run before Present.
 */
#include "src/ui/screens/UIToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tile::UI {

namespace {
// Above every panel and dialog canvas.
constexpr int kSortingOrder = 1000;
constexpr engine::Color kBackColor{0.1f, 0.1f, 0.1f, 0.85f};
}  // namespace

void UIToast::Show(const std::string& text) {
    engine::Log::Info("[Toast] " + text);
    UIToast* toast = _instance ? _instance : Create();
    toast->Present(text);
}

UIToast* UIToast::Create() {
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    return canvas->gameObject().AddComponent<UIToast>();
}

void UIToast::Awake() {
    _instance = this;
    _pill = engine::GameObject::Create("toast", &gameObject());
    _pill->transform().SetFixed({0.5f, 0}, {760, 130}, {0, 360});
    _back = _pill->AddComponent<engine::Image>();
    if (const engine::Sprite* panel = engine::SpriteRegistry::Find("panel")) {
        _back->SetSprite(panel);
        _back->SetType(engine::Image::Type::Sliced);
    }
    _back->SetColor(kBackColor);
    _back->SetRaycastTarget(false);
    auto* labelObject = engine::GameObject::Create("txtToast", _pill);
    labelObject->transform().SetStretch(30, 0, 30, 0);
    _label = labelObject->AddComponent<engine::Text>();
    _label->SetFontSize(52);
    _label->SetBold(true);
    _label->SetColor(engine::Color::white());
    _label->SetRaycastTarget(false);
    _pill->SetActive(false);
}

UIToast::~UIToast() {
    // Leaves the pointer alone if another toast has taken it over; once it is null, the next Show
    // creates a toast again.
    if (_instance == this) _instance = nullptr;
}

const std::string& UIToast::text() const {
    return _label->text();
}

bool UIToast::IsShowing() const {
    return _pill->activeSelf();
}

void UIToast::Present(const std::string& text) {
    // The old routine would hide the pill in the middle of the new message, and the old fades
    // would go on lowering its alpha.
    StopAllCoroutines();
    engine::Tweens::Kill(_back);
    engine::Tweens::Kill(_label);
    _label->SetText(text);
    // A fade may have left both parts transparent, so the starting colour and alpha are restored
    // before the pill appears.
    _back->SetColor(kBackColor);
    _label->SetAlpha(1);
    _pill->SetActive(true);
    StartCoroutine(IE_Fade());
}

engine::Routine UIToast::IE_Fade() {
    // System toasts run on the clock of the device, not of the game.
    co_await engine::WaitForSecondsRealtime(kShowSeconds);
    engine::Tweens::DOFade(_back, 0, kFadeSeconds).SetUnscaledTime();
    engine::Tweens::DOFade(_label, 0, kFadeSeconds).SetUnscaledTime();
    // The tweens run on their own; this wait keeps the pill active until they end.
    co_await engine::WaitForSecondsRealtime(kFadeSeconds);
    _pill->SetActive(false);
}

}  // namespace Tile::UI
