#include "engine/ui/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
std::vector<Rect> g_clips;

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
}  // namespace

void RenderSystem::DrawTree(const GameObject& object, float alpha) {
    if (!object.activeInHierarchy()) return;
    const RectMask2D* mask = nullptr;
    const auto& components = object.components();
    for (auto& c : components) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
            alpha *= group->alpha();
        else if (auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->enabled())
            mask = m;
    }
    if (alpha <= 0) return;  // nothing below a fully faded group shows

    DrawContext context{alpha};
    for (auto& c : components) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled())
            g->Draw(list_, context);
    }
    if (object.childCount() == 0) return;
    if (mask) {
        Rect clip = mask->ScreenRect();
        if (!g_clips.empty()) clip = Intersect(clip, g_clips.back());
        if (clip.width <= 0 || clip.height <= 0) return;  // children fully clipped
        g_clips.push_back(clip);
        list_.PushClip(clip);
    }
    for (auto& child : object.children()) DrawTree(*child, alpha);
    if (mask) {
        g_clips.pop_back();
        list_.PopClip();
    }
}

const DrawList& RenderSystem::BuildDrawList() {
    list_.Clear();
    g_clips.clear();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->Refresh();
        DrawTree(canvas->gameObject(), 1);
    }
    return list_;
}

void RenderSystem::Render() {
    const DrawList& list = BuildDrawList();
    if (Renderer* r = Renderer::Current()) r->Render(list, Screen::size());
}

void RenderSystem::Install() {
    if (hook_.Connected()) return;
    hook_ = Runtime::onRender().Connect([] { Render(); });
}

void RenderSystem::ResetStatics() {
    hook_.Disconnect();
    list_.Clear();
    g_clips.clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::RenderSystem);
