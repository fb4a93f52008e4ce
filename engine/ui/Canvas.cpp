/*
 * Fits root canvases to the screen and keeps the enabled ones in a shared list. Enabling a root or
 * changing an order marks the list unsorted; RootCanvases sorts it on the next request, and Main
 * takes its front. Root status is tested when a canvas is enabled, and that decides whether it is
 * listed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_serial = 0;
// The list is sorted when asked for after a change, not on every call.
bool g_unsorted = false;
}  // namespace

bool Canvas::isRootCanvas() const {
    // The search starts at the parent and doesn't look at whether an ancestor's canvas is enabled.
    for (GameObject* go = gameObject().parent(); go; go = go->parent()) {
        if (go->FirstOfKind<Canvas>()) return false;
    }
    return true;
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject().FirstOfKind<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor(Screen::size()) : 1.0f;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    RectTransform& t = transform();
    // With the anchors together the size delta is the whole size: a 1080 by 2160 screen at scale
    // 0.5 gives 2160 by 4320 canvas units, or 10.8 by 21.6 world units.
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(Screen::size() / s);
    t.SetLocalScale({kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit, 1});
    t.SetLocalRotation(0);
    t.SetPosition({0, 0, 0});
}

// Returns the live list, so a caller must not enable or disable root canvases while walking it.
const std::vector<Canvas*>& Canvas::RootCanvases() {
    auto& list = Registered();
    if (!g_unsorted) return list;
    g_unsorted = false;
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSerial_ < b->enableSerial_;
    });
    return list;
}

Canvas* Canvas::Main() {
    auto& list = RootCanvases();
    return list.empty() ? nullptr : list.front();
}

Canvas* Canvas::CreateRoot(std::string name, int sortingOrder) {
    GameObject* go = GameObject::Create(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    canvas->SetSortingOrder(sortingOrder);
    // A fit made before the scaler was added would have used scale 1, so the rectangle is fitted
    // again.
    canvas->Refresh();
    return canvas;
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::OnEnable() {
    // A fresh number each time puts a canvas that is enabled again above its equals.
    enableSerial_ = ++g_serial;
    // Nested canvases draw with their ancestors' canvas.
    if (isRootCanvas()) {
        Registered().push_back(this);
        g_unsorted = true;
    }
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    g_unsorted = true;
}

void Canvas::OnDisable() {
    // Erasing keeps the others in order, so no new sort is needed; for a nested canvas, which
    // isn't listed, it does nothing.
    std::erase(Registered(), this);
}

}  // namespace engine
