#include "engine/ui/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneTree.h"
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
        if (!c->enabled()) continue;
        if (c->HasKind(Component::kCanvasGroup))
            alpha *= static_cast<const CanvasGroup*>(c.get())->alpha();
        else if (c->HasKind(Component::kRectMask))
            mask = static_cast<const RectMask2D*>(c.get());
    }
    if (alpha <= 0) return;  // nothing below a fully faded group shows

    DrawContext context{alpha};
    for (auto& c : components) {
        if (c->HasKind(Component::kGraphic) && c->enabled())
            static_cast<const Graphic*>(c.get())->Draw(list_, context);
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
    SceneTree::WalkScope walking;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->Refresh();
        DrawTree(canvas->gameObject(), 1);
    }
    return list_;
}

void RenderSystem::Render() {
    // Without a renderer nobody reads the list, so it is not built.
    Renderer* r = Renderer::Current();
    if (!r) return;
    r->Render(BuildDrawList(), Screen::size());
}

void RenderSystem::Install() {
    Runtime::SetStage(Runtime::Stage::Render, &RenderSystem::Render);
}

void RenderSystem::ResetStatics() {
    Runtime::SetStage(Runtime::Stage::Render, nullptr);
    list_.Clear();
    g_clips.clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::RenderSystem);
