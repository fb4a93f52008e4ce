#include "src/ui/screens/UIToast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"

namespace Tile::UI {

namespace {
// Above every panel and dialog canvas.
constexpr int kToastSortingOrder = 1000;
constexpr engine::Color kToastBackColor{0.1f, 0.1f, 0.1f, 0.85f};
constexpr float kFontSize = 52;
// Canvas units: the text's room inside the pill, the least pill, the gap to the safe area's
// edges, and the height of the pill's centre above the bottom of the screen.
constexpr float kPadX = 40;
constexpr float kPadY = 30;
constexpr float kMinHeight = 130;
constexpr float kMargin = 30;
constexpr float kRestY = 360;
}  // namespace

void UIToast::Show(const std::string& text) {
    engine::Log::Info("[Toast] " + text);
    UIToast* toast = _instance ? _instance : Create();
    toast->Present(text);
}

UIToast* UIToast::Create() {
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kToastSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    return canvas->gameObject().AddComponent<UIToast>();
}

void UIToast::Awake() {
    _instance = this;
    _pill = engine::GameObject::Create("toast", &gameObject());
    _pill->transform().SetFixed({0.5f, 0}, {760, kMinHeight}, {0, kRestY});
    _back = _pill->AddComponent<engine::Image>();
    if (const engine::Sprite* panel = engine::SpriteRegistry::Find("panel")) {
        _back->SetSprite(panel);
        _back->SetType(engine::Image::Type::Sliced);
    }
    _back->SetColor(kToastBackColor);
    _back->SetRaycastTarget(false);
    auto* labelObject = engine::GameObject::Create("txtToast", _pill);
    labelObject->transform().SetStretch(kPadX, 0, kPadX, 0);
    _label = labelObject->AddComponent<engine::Text>();
    _label->SetFontSize(kFontSize);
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

bool UIToast::IsShowing() const {
    return _pill->activeSelf();
}

void UIToast::Present(const std::string& text) {
    StopAllCoroutines();
    engine::Tweens::Kill(_back);
    engine::Tweens::Kill(_label);
    _message = text;
    Layout(text);
    _back->SetColor(kToastBackColor);
    _label->SetAlpha(1);
    _pill->SetActive(true);
    StartCoroutine(IE_Fade());
}

void UIToast::Layout(const std::string& text) {
    // The canvas is the screen in canvas units; the safe area comes in screen pixels.
    const engine::Vector2 canvas = transform().rect().size();
    const float units = engine::Screen::width() > 0 ? canvas.x / engine::Screen::width() : 1;
    const engine::Rect safe = engine::Screen::safeArea();
    const float left = safe.x * units, bottom = safe.y * units;
    const float width = safe.width * units, height = safe.height * units;

    const float widest = std::max(width - 2 * kMargin, 2 * kPadX + kFontSize);
    _label->SetText(engine::WrapText(text, kFontSize, true, widest - 2 * kPadX));
    const float w = std::min(widest, _label->preferredWidth() + 2 * kPadX);
    const float h = std::max(kMinHeight, _label->preferredHeight() + 2 * kPadY);
    // Centred on the safe area; at its rest height unless that would leave the safe area.
    const float x = left + width / 2 - canvas.x / 2;
    float y = std::max(kRestY, bottom + kMargin + h / 2);
    y = std::min(y, bottom + height - kMargin - h / 2);
    _pill->transform().SetSizeDelta({w, h});
    _pill->transform().SetAnchoredPosition({x, y});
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
