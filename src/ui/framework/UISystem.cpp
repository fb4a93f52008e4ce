/*
 * Keeps a scene's panels and follows the screen's orientation. Panels enter uiList by hand through
 * AddUI or from the catalogue through LoadUI, which reuses a live panel before it copies a
 * template. Full panels also report their showing and hiding, which drives a separate stack. Both
 * containers hold weak references, so readers check for null. Each Update handles the back button,
 * then the device's rotation, then a changed screen orientation, which ends in new insets and an
 * event for listeners such as UISafeArea.
 */
#include "src/ui/framework/UISystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "sdk/ads/AdScreen.h"
#include "src/framework/PanelRequests.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/ScreenText.h"
#include "src/ui/framework/UIDialog.h"
#include "src/ui/framework/UIFullPanel.h"

namespace UIFrame {

namespace {

constexpr double kOrientationSettleSeconds = 0.1;

bool IsLandscape(engine::ScreenOrientation o) {
    return o == engine::ScreenOrientation::LandscapeLeft ||
           o == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace

std::string CatalogueName(const std::type_info& type) {
    std::string name = FrameWork::FullTypeName(type);
    // Cuts after the last dot: A.B.Foo becomes Foo, and a name without a dot is returned whole.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

engine::Canvas* UISystem::Canvas() {
    UISystem* system = Instance();
    return system ? system->mainCanvas : nullptr;
}

const UIConfig& UISystem::config() {
    // Loaded at the first use; a catalogue given through SetConfig before that means Load is not
    // called.
    if (!_config) _config = UIConfig::Load();
    return *_config;
}

bool UISystem::haveFullPanel() const {
    return !uiFullPanels.empty();
}

bool UISystem::Contains(std::type_index type) const {
    return std::any_of(uiList.begin(), uiList.end(), [&](const auto& entry) {
        UIPanel* panel = entry.panel.get();
        // Compares the exact dynamic type, so asking for a base class does not find a derived
        // panel.
        return panel && std::type_index(typeid(*panel)) == type;
    });
}

bool UISystem::Contains(const std::string& typeName) const {
    return std::any_of(uiList.begin(), uiList.end(), [&](const auto& entry) {
        UIPanel* panel = entry.panel.get();
        // Needs the full type name, unlike FindUI, which takes the short catalogue name.
        return panel && FrameWork::FullTypeName(typeid(*panel)) == typeName;
    });
}

UIPanel* UISystem::FindUI(const std::string& className) const {
    for (const auto& entry : uiList) {
        UIPanel* panel = entry.panel.get();
        // A panel already being destroyed does not count as live, so LoadUI makes a fresh one
        // instead of returning it.
        if (panel && !panel->gameObject().IsDestroying() && entry.className == className)
            return panel;
    }
    return nullptr;
}

void UISystem::AddUI(UIPanel* ui, int sortOrder) {
    if (ui) AddUI(ui, sortOrder, CatalogueName(typeid(*ui)));
}

void UISystem::AddUI(UIPanel* ui, int sortOrder, std::string className) {
    if (!ui) return;
    // Adding a registered panel again changes nothing, not even its sort order.
    if (std::any_of(uiList.begin(), uiList.end(),
                    [ui](const auto& entry) { return entry.panel == ui; }))
        return;
    ui->SetSortOrder(sortOrder);
    // A panel removed behind our back reads as null; it keeps its place and is skipped.
    auto at = std::find_if(uiList.begin(), uiList.end(), [sortOrder](const auto& entry) {
        UIPanel* panel = entry.panel.get();
        // Strictly greater, so equal orders keep the order in which they were added: a new 20 in
        // 10, 20, 30 goes just before the 30.
        return panel && panel->SortOrder() > sortOrder;
    });
    uiList.insert(at, Registered{engine::WeakRef<UIPanel>(ui), std::move(className)});
}

engine::GameObject* UISystem::CopyTemplate(const UIInfo& info) {
    const engine::Prefab* prefab = info.prefab();
    if (!prefab || !mainCanvas) {
        engine::Log::Error(fmt::format("[UISystem] No template or canvas for {0}", info.ClassName));
        return nullptr;
    }
    return prefab->Instantiate(&mainCanvas->gameObject());
}

void UISystem::PlaceDialog(UIPanel* panel) {
    // The template was copied under mainCanvas; a dialog moves to dlgCanvas if the scene has one.
    if (dlgCanvas && dynamic_cast<UIDialog*>(panel))
        panel->gameObject().SetParent(&dlgCanvas->gameObject(), false);
}

UIPanel* UISystem::LoadUI(const std::string& className) {
    if (UIPanel* found = FindUI(className)) return found;
    const UIInfo* info = config().Find(className);
    if (!info) {
        engine::Log::Warning("找不到UI：" + className);
        return nullptr;
    }
    engine::GameObject* copy = CopyTemplate(*info);
    if (!copy) return nullptr;
    auto* panel = copy->GetComponent<UIPanel>();
    if (!panel) {
        engine::Log::Error(copy->name() + "(" + info->ClassName + ")不是继承自UIPanel!!!");
        // Nothing would ever own the copy.
        engine::Destroy(copy);
        return nullptr;
    }
    PlaceDialog(panel);
    // Registered under the entry's name rather than the component's type. A template that carries
    // another panel class is thus still found by the next LoadUI, which would otherwise make a
    // second copy.
    AddUI(panel, info->order, info->ClassName);
    return panel;
}

bool UISystem::LoadUI(const std::string& typeName, const std::function<void()>& onFinish) {
    // The result tells whether the name is known, as a live panel or a catalogue entry. onFinish
    // runs before the return, not later.
    if (!FindUI(typeName) && !config().Find(typeName)) return false;
    LoadUI(typeName);
    if (onFinish) onFinish();
    return true;
}

void UISystem::RemovePanel(UIPanel* panel) {
    if (!panel) return;
    // Taken out of the registry first, so code run by Hide below cannot get this panel back from
    // FindUI.
    std::erase_if(uiList, [panel](const auto& entry) { return entry.panel == panel; });
    if (auto* full = dynamic_cast<UIFullPanel*>(panel); full && full->IsShowing()) {
        full->Hide();
        engine::Log::Warning(fmt::format("[UISystem] FullPanel IsShowing On RemovePanel. {0}",
                                         FrameWork::FullTypeName(typeid(*panel))));
    }
    engine::Destroy(&panel->gameObject());
}

void UISystem::SortAll() {
    // A Show() below may register panels; walk a snapshot.
    auto snapshot = uiList;
    for (const auto& entry : snapshot) {
        // The snapshot copies weak references, so a panel destroyed during the walk reads as null
        // and is skipped.
        if (UIPanel* panel = entry.panel.get()) panel->UpdateShortOrder();
    }
}

void UISystem::OnFullPanelShow(UIFullPanel* fullPanel) {
    if (!fullPanel) return;
    if (std::any_of(uiFullPanels.begin(), uiFullPanels.end(),
                    [fullPanel](const auto& ref) { return ref == fullPanel; }))
        return;
    if (!uiFullPanels.empty()) {
        // The covered screen stays in the stack. With A showing, B hides A and the stack is A, B;
        // when B hides, B is popped and A is shown again.
        if (UIFullPanel* top = uiFullPanels.back().get()) top->OnlyHide();
    }
    uiFullPanels.emplace_back(fullPanel);
}

void UISystem::OnFullPanelHide(UIFullPanel* fullPanel) {
    if (uiFullPanels.empty()) return;
    engine::WeakRef<UIFullPanel> popped = uiFullPanels.back();
    // Popped before the screen below is shown, so that screen is already the top one while its
    // Show runs. If Show reports to OnFullPanelShow, the duplicate check there keeps it from being
    // pushed twice.
    uiFullPanels.pop_back();
    if (popped.get() != fullPanel) {
        engine::Log::Warning(fmt::format(
            "[UISystem] Pop FullPanel Type Error. {0}",
            fullPanel ? FrameWork::FullTypeName(typeid(*fullPanel)) : std::string("null")));
    }
    if (!uiFullPanels.empty()) {
        if (UIFullPanel* top = uiFullPanels.back().get()) top->Show();
    }
}

std::vector<UIPanel*> UISystem::Panels() const {
    std::vector<UIPanel*> out;
    for (const auto& entry : uiList) out.push_back(entry.panel.get());
    return out;
}

std::vector<UIFullPanel*> UISystem::FullPanels() const {
    std::vector<UIFullPanel*> out;
    // Destroyed screens keep their slot as null, so callers must check each pointer.
    for (const auto& ref : uiFullPanels) out.push_back(ref.get());
    return out;
}

engine::Routine UISystem::IE_ShowLater(engine::WeakRef<UIPanel> panel, float delay, bool show) {
    co_await engine::WaitForSecondsRealtime(delay);
    UIPanel* target = panel.get();
    // The panel may have gone during the wait, or may have been null from the start when LoadUI or
    // FindUI gave nothing; both end quietly.
    if (!target || target->gameObject().IsDestroying()) co_return;
    if (show) {
        target->Show();
    } else {
        target->Hide();
    }
}

void UISystem::SetRaycasterEnabled(bool enabled) {
    // Static, so it can be called without a manager in the scene; the callback below is told in
    // that case too.
    if (haveInstance()) {
        UISystem* system = Instance();
        if (system->mainCanvas) {
            if (auto* raycaster = system->mainCanvas->GetComponent<engine::GraphicRaycaster>())
                raycaster->SetEnabled(enabled);
        }
    }
    if (onRaycasterEnabledChanged) onRaycasterEnabledChanged(enabled);
}

void UISystem::SetOrientationLandscape() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    // A fixed orientation also stops FollowDeviceOrientation, which would otherwise turn the
    // screen at the next device rotation.
    autoOrientation = false;
}

void UISystem::SetOrientationPortrait() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    autoOrientation = false;
}

void UISystem::SetOrientationAutoRotation() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    autoOrientation = true;
}

void UISystem::Awake() {
    // Only the scene's current manager answers, as when callers asked for the instance.
    _panelRequests = FrameWork::PanelRequests::onShow().Connect(
        [this](const std::string& className, float delay) {
            if (haveInstance() && Instance() == this) Tile::PanelCalls::Show(className, delay);
        });
    // Taken as the starting point, so the first Update reacts to a rotation and not to the way the
    // device is already held.
    _oldDeviceOrientation = engine::Input::deviceOrientation();
    // UpdateSafeArea picks the side by screenOrientation, so it runs at once just when that field
    // already matches the screen. Otherwise the first Update sees the difference and the insets
    // follow after the settle time.
    if (screenOrientation == engine::Screen::orientation()) UpdateSafeArea();
}

void UISystem::Update() {
    if (engine::Input::GetBackButtonDown()) OnBackButton();
    FollowDeviceOrientation();
    engine::ScreenOrientation current = engine::Screen::orientation();
    if (current != screenOrientation) ApplyScreenOrientation(current);
}

namespace {

engine::Button* FindActiveButton(const engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        // An inactive child hides its whole subtree, so nothing below it is searched.
        if (!child->activeSelf()) continue;
        if (child->name() == name) {
            if (auto* button = child->GetComponent<engine::Button>()) return button;
        }
        // Depth first: a child's descendants come before its next sibling. A child with the right
        // name but no Button is searched like the others.
        if (auto* found = FindActiveButton(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Back closes or leaves what is on top: a full-screen ad first (once it may be closed), then
// the topmost dialog, then a full panel over the scene's own (the gallery), each through the
// button a player would tap to go back. The scene's own screen has none: home ignores it.
void UISystem::OnBackButton() {
    if (adsim::AdScreen::Showing()) {
        adsim::AdScreen::Close();
        // The press ends here even if the ad stays open, so it does not reach the panels behind
        // it.
        return;
    }
    // Dialogs come first. Within a canvas the walk runs from the last child to the first, and the
    // first active panel found decides the outcome, so an open dialog keeps the press from
    // mainCanvas.
    for (engine::Canvas* canvas : {dlgCanvas, mainCanvas}) {
        if (!canvas) continue;
        const auto& children = canvas->gameObject().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const engine::GameObject& go = **it;
            if (!go.activeSelf() || go.IsDestroying() || !go.GetComponent<UIPanel>()) continue;
            for (const char* name : {"btnClose", "btnBack", "btnHome"}) {
                engine::Button* back = FindActiveButton(go, name);
                // A button that is found but not interactable is passed over, and the next name is
                // tried.
                if (back && back->IsInteractable()) {
                    back->onClick().Invoke();
                    // Leaves at once, since the click may have changed the child list being
                    // walked.
                    return;
                }
            }
            return;  // the top panel offers no way back
        }
    }
}

void UISystem::FollowDeviceOrientation() {
    engine::DeviceOrientation device = engine::Input::deviceOrientation();
    // The old value is left alone while autoOrientation is off. A device turned during a lock
    // therefore still differs after SetOrientationAutoRotation, and the next Update acts on it.
    if (!autoOrientation || device == _oldDeviceOrientation) return;
    using engine::DeviceOrientation;
    using engine::Screen;
    using engine::ScreenOrientation;
    if (device == DeviceOrientation::LandscapeRight && Screen::autorotateToLandscapeRight()) {
        Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    } else if (device == DeviceOrientation::LandscapeLeft && Screen::autorotateToLandscapeLeft()) {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    } else if (device == DeviceOrientation::Portrait && Screen::autorotateToPortrait()) {
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }
    // Stored even when no branch matched, so a barred or unhandled orientation is tried once and
    // not every frame.
    _oldDeviceOrientation = device;
}

void UISystem::ApplyScreenOrientation(engine::ScreenOrientation orientation) {
    // Stored first: Update then sees no further change and starts one coroutine for each change,
    // and UpdateSafeArea reads this field after the wait.
    screenOrientation = orientation;
    // A manager without its main canvas is allowed (the raycaster switch checks too): no scaler.
    if (mainCanvas) {
        if (auto* scaler = mainCanvas->GetComponent<engine::CanvasScaler>()) {
            auto x = static_cast<float>(referenceResolution.x);
            auto y = static_cast<float>(referenceResolution.y);
            // Landscape takes the reference resolution as stored and portrait takes it with the
            // sides swapped; the match value flips between 1 and 0 with it.
            if (IsLandscape(orientation)) {
                scaler->SetReferenceResolution({x, y});
                scaler->SetMatchWidthOrHeight(1);
            } else {
                scaler->SetReferenceResolution({y, x});
                scaler->SetMatchWidthOrHeight(0);
            }
        }
    }
    StartCoroutine(IE_ScreenOrientationChange());
}

engine::Routine UISystem::IE_ScreenOrientationChange() {
    co_await engine::WaitForSeconds(kOrientationSettleSeconds);
    // The insets must be new before the event fires, because UISafeArea reads them in its handler.
    UpdateSafeArea();
    onScreenOrientationChanged.Invoke();
}

void UISystem::UpdateSafeArea() {
    // All three are cleared first, so an inset from the previous orientation does not survive; at
    // most one is set below, and orientations without a case leave all at zero.
    _safeAreaTopSize = _safeAreaLeftSize = _safeAreaRightSize = 0;
    engine::Rect safe = engine::Screen::safeArea();
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    switch (screenOrientation) {
        case engine::ScreenOrientation::Portrait:
            if (safe.height < static_cast<float>(height))
                _safeAreaTopSize = static_cast<int>(static_cast<float>(height) - safe.height);
            break;
        case engine::ScreenOrientation::LandscapeLeft:
            if (safe.width < static_cast<float>(width))
                _safeAreaLeftSize = static_cast<int>(static_cast<float>(width) - safe.width);
            break;
        case engine::ScreenOrientation::LandscapeRight:
            if (safe.width < static_cast<float>(width))
                _safeAreaRightSize = static_cast<int>(static_cast<float>(width) - safe.width);
            break;
        default:
            break;
    }
    engine::Log::Info(
        fmt::format("{0}({1}x{2}) SafeTop:{3} safeLeft:{4} safeRight:{5} SafeArea:{6}",
                    OrientationName(screenOrientation), width, height, _safeAreaTopSize,
                    _safeAreaLeftSize, _safeAreaRightSize, RectText(safe)));
}

void UISystem::ResetStatics() {
    // These statics outlive a scene's manager, so they are put back to their initial values here.
    // Members of the instance need no reset, as they go with it.
    _safeAreaTopSize = _safeAreaLeftSize = _safeAreaRightSize = 0;
    onRaycasterEnabledChanged = nullptr;
    autoOrientation = false;
}

}  // namespace UIFrame

TILEVO_REGISTER_RESET(UIFrame::UISystem);
