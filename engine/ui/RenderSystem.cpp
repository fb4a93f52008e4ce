#include "engine/ui/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneTree.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
constexpr size_t kNoPrevious = SIZE_MAX;

// What a list was drawn for beside the tree; when any of it changes, nothing is copied.
struct FrameInputs {
    Vector2 screen;
    float pixelsPerUnit = 0;
    const Renderer* renderer = nullptr;
    uint64_t textures = 0;
    uint64_t sprites = 0;
    bool operator==(const FrameInputs&) const = default;
};

FrameInputs CurrentInputs() {
    const Renderer* renderer = Renderer::Current();
    return {.screen = Screen::size(),
            .pixelsPerUnit = Camera::pixelsPerUnit(),
            .renderer = renderer,
            .textures = renderer ? renderer->textureGeneration() : 0,
            .sprites = SpriteRegistry::Version()};
}

// The last two lists: the one handed over last and the one before it, whose storage the next
// build fills while copying from the other.
struct BuiltLists {
    DrawList lists[2];
    int current = 0;
    bool built = false;  // lists[current] was built since the reset
    uint64_t epoch = 0;  // the DrawMarks epoch it was built in
    FrameInputs inputs;
    std::vector<uint64_t> rootIds;  // the canvases it drew, in order
    RenderSystem::BuildStats stats;
};
BuiltLists g_built;

std::vector<Canvas*> g_canvases;
std::vector<Rect> g_clips;

// The enabled root canvases, put over the screen for this frame.
const std::vector<Canvas*>& RefreshCanvases() {
    g_canvases.clear();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->Refresh();
        g_canvases.push_back(canvas);
    }
    return g_canvases;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// One build of a list. With a previous list, an object whose slice there is known and which
// has no mark is copied from it; with record set, every object placed writes its slice.
class TreeWalk {
public:
    TreeWalk(DrawList& out, const DrawList* previous, bool record, std::vector<Rect>& clips)
        : out_(out), previous_(previous), record_(record), clips_(clips) {}

    uint32_t walked = 0;
    uint32_t copied = 0;

    // Appends object's drawing, copied when it can be. previousAt is where it began in the
    // previous list (kNoPrevious when unknown); base is where its parent begins in this one.
    void Place(const GameObject& object, float alpha, size_t base, size_t previousAt, bool force) {
        DrawSlice& slice = object.drawSlice();
        const size_t at = out_.size();
        const bool clipped = !clips_.empty();
        const Rect clip = clipped ? clips_.back() : Rect{};
        if (!force && previous_ && previousAt != kNoPrevious && !object.RedrawMarked() &&
            slice.alpha == alpha && slice.clipped == clipped && (!clipped || slice.clip == clip) &&
            previousAt + slice.count <= previous_->size()) {
            out_.Append(*previous_, previousAt, slice.count);
            ++copied;
        } else {
            Walk(object, alpha, previousAt, force || object.SubtreeRedrawMarked());
        }
        if (!record_) return;
        slice.offset = static_cast<uint32_t>(at - base);
        slice.count = static_cast<uint32_t>(out_.size() - at);
        slice.alpha = alpha;
        slice.clipped = clipped;
        slice.clip = clip;
        slice.valid = true;
    }

private:
    void Walk(const GameObject& object, float alpha, size_t previousAt, bool force) {
        ++walked;
        DrawSlice& slice = object.drawSlice();
        // The children's slices hold for the previous list only if they were written with it.
        const bool childrenKnown =
            !force && previous_ && previousAt != kNoPrevious && slice.childrenDrawn;
        if (record_) slice.childrenDrawn = false;
        const size_t begin = out_.size();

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
                static_cast<const Graphic*>(c.get())->Draw(out_, context);
        }
        if (object.childCount() == 0) return;
        if (mask) {
            Rect clip = mask->ScreenRect();
            if (!clips_.empty()) clip = Intersect(clip, clips_.back());
            if (clip.width <= 0 || clip.height <= 0) return;  // children fully clipped
            clips_.push_back(clip);
            out_.PushClip(clip);
        }
        for (auto& child : object.children()) {
            const DrawSlice& known = child->drawSlice();
            const size_t childAt =
                childrenKnown && known.valid ? previousAt + known.offset : kNoPrevious;
            Place(*child, alpha, begin, childAt, force);
        }
        if (mask) {
            clips_.pop_back();
            out_.PopClip();
        }
        if (record_) slice.childrenDrawn = true;
    }

    DrawList& out_;
    const DrawList* previous_;
    bool record_;
    std::vector<Rect>& clips_;
};

// A root canvas below objects that moved moves with them, though it carries no mark itself.
bool MovedAbove(const GameObject& object) {
    for (const GameObject* go = object.parent(); go; go = go->parent())
        if (go->SubtreeRedrawMarked()) return true;
    return false;
}
}  // namespace

const DrawList& RenderSystem::BuildDrawList() {
    SceneTree::WalkScope walking;
    BuiltLists& b = g_built;
    const auto& canvases = RefreshCanvases();
    const FrameInputs inputs = CurrentInputs();
    const bool full = !b.built || !(inputs == b.inputs);
    const auto sameRoots = [&] {
        if (canvases.size() != b.rootIds.size()) return false;
        for (size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->gameObject().GetInstanceID() != b.rootIds[i]) return false;
        return true;
    };
    if (!full && !DrawMarks::Any() && sameRoots()) {
        b.stats = {.unchanged = true};
        return b.lists[b.current];
    }

    b.current ^= 1;
    DrawList& out = b.lists[b.current];
    const DrawList* previous = full ? nullptr : &b.lists[b.current ^ 1];
    out.Clear();
    g_clips.clear();
    b.rootIds.clear();
    const uint64_t epoch = DrawMarks::Epoch();
    TreeWalk walk(out, previous, true, g_clips);
    for (Canvas* canvas : canvases) {
        const GameObject& root = canvas->gameObject();
        b.rootIds.push_back(root.GetInstanceID());
        if (!canvas->isRootCanvas()) {
            // Registered as a root but since moved below another canvas, so it also draws as
            // part of that one: here it is walked whole and keeps no slice.
            TreeWalk(out, nullptr, false, g_clips).Place(root, 1, 0, kNoPrevious, true);
            continue;
        }
        DrawSlice& slice = root.drawSlice();
        const size_t previousAt =
            previous && slice.valid && slice.rootEpoch == b.epoch ? slice.offset : kNoPrevious;
        walk.Place(root, 1, 0, previousAt, MovedAbove(root));
        slice.rootEpoch = epoch;
    }
    b.stats = {.walked = walk.walked, .copied = walk.copied};
    b.built = true;
    b.epoch = epoch;
    b.inputs = inputs;
    DrawMarks::NextEpoch();
    return out;
}

void RenderSystem::BuildFullDrawList(DrawList& out) {
    SceneTree::WalkScope walking;
    std::vector<Rect> clips;
    out.Clear();
    TreeWalk walk(out, nullptr, false, clips);
    for (Canvas* canvas : RefreshCanvases())
        walk.Place(canvas->gameObject(), 1, 0, kNoPrevious, true);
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

RenderSystem::BuildStats RenderSystem::lastBuild() {
    return g_built.stats;
}

void RenderSystem::ResetStatics() {
    Runtime::SetStage(Runtime::Stage::Render, nullptr);
    for (DrawList& list : g_built.lists) list.Clear();
    g_built.current = 0;
    g_built.built = false;
    g_built.epoch = 0;
    g_built.inputs = {};
    g_built.rootIds.clear();
    g_built.stats = {};
    g_canvases.clear();
    g_clips.clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::RenderSystem);
