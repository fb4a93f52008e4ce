#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "src/framework/SingletonScene.h"
#include "src/framework/TypeName.h"
#include "src/ui/framework/UIConfig.h"
#include "src/ui/framework/UIPanel.h"

namespace engine {
class Canvas;
}

namespace UIFrame {

class UIFullPanel;

struct Vector2Int {
    int x = 0;
    int y = 0;
};

// The panel manager of a scene: a registry of live panels by draw order, panels created on
// demand from the catalogue, a stack of full screens of which only the top one shows, and the
// screen orientation and safe-area insets that the adaptation components read.
class UISystem : public FrameWork::SingletonScene<UISystem> {
public:
    // Placed by the scene (dlgCanvas may be absent: dialogs then live on mainCanvas).
    engine::Canvas* mainCanvas = nullptr;
    engine::Canvas* dlgCanvas = nullptr;
    // Landscape width x height; portrait uses it swapped.
    Vector2Int referenceResolution{1080, 2160};
    engine::ScreenOrientation screenOrientation = engine::ScreenOrientation::Portrait;
    engine::Event<> onScreenOrientationChanged;

    // The UI camera of the engine is the process-wide engine::Camera; this is the main canvas.
    static engine::Canvas* Canvas();

    const UIConfig& config();
    // Replaces the catalogue (scenes and tests that bring their own).
    void SetConfig(UIConfig config) { _config = std::move(config); }

    bool haveFullPanel() const;
    bool Contains(std::type_index type) const;
    bool Contains(const std::string& typeName) const;

    void AddUI(UIPanel* ui, int sortOrder);

    template <class T>
    T* FindUI() const;
    template <class T>
    bool CheckUIShow() const;
    // The live panel of a catalogue entry, by the entry's class name: the panel made from it,
    // or a panel registered by hand whose class bears that name. One entry, one live panel.
    UIPanel* FindUI(const std::string& className) const;
    template <class T>
    T* LoadUI();
    // The entry's live panel, else a new one from its template; null (logged) without an
    // entry, a template or a panel component. The one path of catalogue creation.
    UIPanel* LoadUI(const std::string& className);
    bool LoadUI(const std::string& typeName, const std::function<void()>& onFinish);

    template <class T>
    T* ShowPanel();
    template <class T>
    void ShowPanel(float delay);
    template <class T>
    void HidePanel();
    template <class T>
    void HidePanel(float delay);
    template <class T>
    void RemovePanel() {
        RemovePanel(FindUI<T>());
    }
    void RemovePanel(UIPanel* panel);

    void SortAll();
    // The phone's back button: clicks the close button of the topmost dialog. A dialog without
    // one (an end screen) keeps the press, and with no dialog open nothing happens.
    void OnBackButton();

    void OnFullPanelShow(UIFullPanel* fullPanel);
    void OnFullPanelHide(UIFullPanel* fullPanel);

    // Registered panels, ascending by SortOrder (deleted ones read as null).
    std::vector<UIPanel*> Panels() const;
    // The full-screen stack, bottom first.
    std::vector<UIFullPanel*> FullPanels() const;

    void UpdateSafeArea();

    // Process-wide.
    static int safeAreaTopSize() { return _safeAreaTopSize; }
    static void SetSafeAreaTopSize(int v) { _safeAreaTopSize = v; }
    static int safeAreaLeftSize() { return _safeAreaLeftSize; }
    static void SetSafeAreaLeftSize(int v) { _safeAreaLeftSize = v; }
    static int safeAreaRightSize() { return _safeAreaRightSize; }
    static void SetSafeAreaRightSize(int v) { _safeAreaRightSize = v; }
    static inline std::function<void(bool)> onRaycasterEnabledChanged;
    static inline bool autoOrientation = false;

    static void SetRaycasterEnabled(bool enabled);
    static void SetOrientationLandscape();
    static void SetOrientationPortrait();
    static void SetOrientationAutoRotation();
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    // A copy of the entry's template under mainCanvas, or null (logged) without one.
    engine::GameObject* CopyTemplate(const UIInfo& info);
    void PlaceDialog(UIPanel* panel);
    engine::Routine IE_ShowLater(engine::WeakRef<UIPanel> panel, float delay, bool show);
    engine::Routine IE_ScreenOrientationChange();
    void FollowDeviceOrientation();
    void ApplyScreenOrientation(engine::ScreenOrientation orientation);

    struct Registered {
        engine::WeakRef<UIPanel> panel;
        // The catalogue entry it was made from, or its own class name when placed by hand.
        std::string className;
    };
    void AddUI(UIPanel* ui, int sortOrder, std::string className);

    std::optional<UIConfig> _config;
    std::vector<Registered> uiList;
    std::vector<engine::WeakRef<UIFullPanel>> uiFullPanels;
    engine::DeviceOrientation _oldDeviceOrientation = engine::DeviceOrientation::Unknown;
    // Panels that code below the panels asks for by name.
    engine::ScopedConnection _panelRequests;

    static inline int _safeAreaTopSize = 0;
    static inline int _safeAreaLeftSize = 0;
    static inline int _safeAreaRightSize = 0;
};

// The class name the catalogue knows a panel type by: its type name without namespace.
std::string CatalogueName(const std::type_info& type);

template <class T>
T* UISystem::FindUI() const {
    for (const auto& entry : uiList) {
        UIPanel* panel = entry.panel.get();
        if (panel && typeid(*panel) == typeid(T)) return static_cast<T*>(panel);
    }
    return nullptr;
}

template <class T>
bool UISystem::CheckUIShow() const {
    T* panel = FindUI<T>();
    return panel && panel->IsShowing();
}

template <class T>
T* UISystem::LoadUI() {
    if (T* found = FindUI<T>()) return found;
    const std::string name = CatalogueName(typeid(T));
    UIPanel* panel = LoadUI(name);
    if (panel && typeid(*panel) == typeid(T)) return static_cast<T*>(panel);
    // The entry's template carries no T; a placeholder panel stays the entry's live panel.
    if (panel || config().Find(name)) engine::Log::Warning("加载后找不到对应的脚本：" + name);
    return nullptr;
}

template <class T>
T* UISystem::ShowPanel() {
    T* panel = LoadUI<T>();
    // Null when the catalogue lacks the panel; LoadUI has logged it.
    if (panel) panel->Show();
    return panel;
}

template <class T>
void UISystem::ShowPanel(float delay) {
    StartCoroutine(IE_ShowLater(LoadUI<T>(), delay, true));
}

template <class T>
void UISystem::HidePanel() {
    if (T* panel = FindUI<T>()) panel->Hide();
}

template <class T>
void UISystem::HidePanel(float delay) {
    StartCoroutine(IE_ShowLater(FindUI<T>(), delay, false));
}

}  // namespace UIFrame
