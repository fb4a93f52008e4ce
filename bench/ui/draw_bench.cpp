/*
 * Measures what it costs to turn a synthetic game-sized UI scene into a draw list and hand it to
 * the renderer. DrawAfter applies a small edit and renders, over and over, while two references
 * bracket it: a full tree walk and a bare copy of the finished commands. A last benchmark times a
 * pointer hit test on the same scene. Each run creates its own TestHost, then the scene, then
 * steps once, so timing starts from a scene that has already been through a frame.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RenderSystem.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Positions are offsets from the parent's centre. Node takes position before size, while SetFixed
// takes size before position.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, pos);
    return go;
}

// About the size of the game screen: board, tray, HUD, a dialog list.
void BuildGameScene() {
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* root = &canvas->gameObject();
    Node("bg", root, {}, {1080, 2160})->AddComponent<Image>();
    GameObject* board = Node("board", root, {0, 100}, {960, 960});
    for (int i = 0; i < 64; ++i) {
        // Row-major from the top left, 120 units apart: i = 27 is column 3, row 3, at (-60, 60).
        // Centres run from -420 to 420, which fills the 960 square.
        GameObject* cell =
            Node("cell", board, {-420.0f + 120 * (i % 8), 420.0f - 120 * (i / 8)}, {120, 120});
        cell->AddComponent<Image>();
        cell->AddComponent<BoxCollider2D>();
        // Must stay the cell's first child, because BM_DrawGameSceneOneBlock reaches it with
        // GetChild(0).
        Node("block", cell, {}, {112, 112})->AddComponent<Image>();
    }
    for (int s = 0; s < 3; ++s) {
        GameObject* shape = Node("shape", root, {-330.0f + 330 * s, -700}, {300, 300});
        for (int b = 0; b < 5; ++b)
            Node("b", shape, {-60.0f + 30 * b, 0}, {60, 60})->AddComponent<Image>();
    }
    GameObject* top = Node("top", root, {0, 950}, {1080, 200});
    for (int t = 0; t < 8; ++t) {
        auto* text = Node("txt", top, {-400.0f + 110 * t, 0}, {100, 60})->AddComponent<Text>();
        text->SetText("12345");
        text->SetOutline(Color::black(), 2);
    }
    for (int b = 0; b < 6; ++b) {
        GameObject* btn = Node("btn", top, {-400.0f + 160 * b, -80}, {120, 80});
        btn->AddComponent<Image>();
        btn->AddComponent<Button>();
    }
    GameObject* list = Node("list", root, {0, 0}, {800, 600});
    list->AddComponent<RectMask2D>();
    for (int r = 0; r < 20; ++r) {
        // Rows run from y = 250 down to -1650 in a list that spans only -300 to 300. The first six
        // lie inside the mask and the other fourteen fall below it.
        GameObject* row = Node("row", list, {0, 250.0f - 100 * r}, {780, 90});
        row->AddComponent<Image>();
        row->AddComponent<Text>()->SetText("Level");
    }
}
}  // namespace

// One frame's list and its hand-over to the renderer, after the given edit. The reference is
// the whole walk that every frame made before subtrees were copied from the last list.
template <class Edit>
void DrawAfter(benchmark::State& state, Edit&& edit) {
    TestHost host;
    BuildGameScene();
    host.Step();
    int frame = 0;
    for (auto _ : state) {
        // The edit is timed along with the render. Frames count from 1.
        edit(++frame);
        // Render is called directly rather than Step, so the rest of the host's frame stays out of
        // the figure.
        RenderSystem::Render();
        benchmark::DoNotOptimize(host.drawList().size());
    }
    state.counters["commands"] = static_cast<double>(host.drawList().size());
    // These describe the last iteration only, not an average over the run.
    state.counters["walked"] = RenderSystem::lastBuild().walked;
    state.counters["copied"] = RenderSystem::lastBuild().copied;
}

static void BM_DrawGameScene(benchmark::State& state) {  // nothing changed
    DrawAfter(state, [](int) {});
}
BENCHMARK(BM_DrawGameScene);

static void BM_DrawGameSceneOneBlock(benchmark::State& state) {  // one block recoloured
    GameObject* block = nullptr;
    DrawAfter(state, [&](int frame) {
        // Looked up on the first call because DrawAfter builds the scene only after this lambda is
        // made.
        if (!block) block = GameObject::FindActive("board")->GetChild(27)->GetChild(0);
        // Odd frames set 0.5 and even frames 1.0, so no two frames in a row set the same alpha.
        block->GetComponent<Image>()->SetAlpha(frame % 2 ? 0.5f : 1.0f);
    });
}
BENCHMARK(BM_DrawGameSceneOneBlock);

static void BM_DrawGameSceneShapeDragged(benchmark::State& state) {  // a tray shape moved
    GameObject* shape = nullptr;
    DrawAfter(state, [&](int frame) {
        if (!shape) shape = GameObject::FindActive("shape");
        // x cycles from -330 to -281, so every frame moves the shape but it stays near its slot.
        shape->transform().SetAnchoredPosition({-330.0f + static_cast<float>(frame % 50), -700});
    });
}
BENCHMARK(BM_DrawGameSceneShapeDragged);

static void BM_DrawGameSceneWholeWalk(benchmark::State& state) {
    TestHost host;
    BuildGameScene();
    host.Step();
    DrawList out;
    for (auto _ : state) {
        RenderSystem::BuildFullDrawList(out);
        // Handed over explicitly, since building the list here bypasses Render.
        host.renderer().Render(out, Screen::size());
        benchmark::DoNotOptimize(host.drawList().size());
    }
    state.counters["commands"] = static_cast<double>(out.size());
}
BENCHMARK(BM_DrawGameSceneWholeWalk);

// The floor: the same number of commands copied from a prepared list, no tree walk.
static void BM_ReferenceCopyCommands(benchmark::State& state) {
    TestHost host;
    BuildGameScene();
    host.Step();
    DrawList prepared;
    // Copied before timing, so the loop touches neither the scene nor the renderer.
    prepared.CopyFrom(host.drawList());
    DrawList out;
    for (auto _ : state) {
        out.CopyFrom(prepared);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_ReferenceCopyCommands);

static void BM_RaycastTop(benchmark::State& state) {
    TestHost host;
    BuildGameScene();
    host.Step();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({540, 100}));
}
BENCHMARK(BM_RaycastTop);

BENCHMARK_MAIN();
