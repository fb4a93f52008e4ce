/*
 * Measures the frame rate against the real-time clock and writes it into a text on a canvas of its
 * own. SetShown builds that canvas on the first request to show it; Awake then registers the
 * component in _instance and creates the label that Update and Place work on. After that, showing
 * and hiding only switch the object on and off.
 */
#include "src/media/FpsShow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace FrameWork {

namespace {
// Above the toast.
constexpr int kSortingOrder = 1100;
// The screen rectangle of the text, in pixels from the top-left.
constexpr engine::Rect kScreenRect{40, 20, 100, 20};
}  // namespace

void FpsShow::SetShown(bool shown) {
    if (!_instance) {
        if (!shown) return;
        engine::Canvas::CreateRoot(kObjectName, kSortingOrder)
            ->gameObject()
            .AddComponent<FpsShow>();
    }
    // Counts on AddComponent having run Awake, which sets _instance, before it returns.
    _instance->gameObject().SetActive(shown);
}

bool FpsShow::IsShown() {
    return _instance && _instance->gameObject().activeSelf();
}

FpsShow::~FpsShow() {
    // Another overlay may have taken over _instance by now; its pointer must survive.
    if (_instance == this) _instance = nullptr;
}

void FpsShow::ResetStatics() {
    _instance = nullptr;
}

void FpsShow::Awake() {
    _instance = this;
    if (dontDestroy) engine::DontDestroyOnLoad(&gameObject());
    auto* go = engine::GameObject::Create("txtFps", &gameObject());
    _label = go->AddComponent<engine::Text>();
    _label->SetColor(fontColor);
    _label->SetAlignment(engine::TextAnchor::UpperLeft);
    _label->SetRaycastTarget(false);
    Place();
}

void FpsShow::Place() {
    // Screen pixels to canvas units, so the text keeps its pixel size on any window.
    auto* canvas = GetComponent<engine::Canvas>();
    // At a scale factor of 2 this is 0.5, so the 20-pixel font becomes 10 canvas units. Without a
    // canvas or a positive scale, a pixel counts as one unit.
    const float perPixel = canvas && canvas->scaleFactor() > 0 ? 1 / canvas->scaleFactor() : 1;
    _label->transform().SetFixed({0, 1},
                                 {kScreenRect.width * perPixel, kScreenRect.height * perPixel},
                                 {kScreenRect.x * perPixel, -kScreenRect.y * perPixel});
    _label->transform().SetPivot({0, 1});
    _label->SetFontSize(fontSize * perPixel);
}

void FpsShow::Start() {
    _started = false;
}

void FpsShow::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // The first update only sets the starting point, so the time before it does not enter the
    // first measurement.
    if (!_started) {
        _started = true;
        _lastSample = now;
        _frames = 0;
        return;
    }
    ++_frames;
    const double elapsed = now - _lastSample;
    // Both limits must be exceeded: with the defaults at least 11 frames and more than 0.25 s. 11
    // frames in 0.5 s give 22.
    if (elapsed > updateInterval && _frames > requiredFrames) {
        FPS = static_cast<float>(_frames / elapsed);
        _frames = 0;
        _lastSample = now;
    }
    // Repeated at each update because the canvas scale can change with the window.
    Place();
    _label->SetText(fmt::format("FPS:{0:.1f}", FPS));
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::FpsShow);
