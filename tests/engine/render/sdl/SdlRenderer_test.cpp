#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/StaticLayer.h"

namespace engine {
namespace {

constexpr int kW = 240, kH = 320;
constexpr Vector2 kScreen{kW, kH};

// A board under a held shape, drawn frame after frame by one renderer (which keeps its last
// frame and its static layer) and compared with what a fresh renderer draws for the same list
// on a window of its own. SDL's offscreen display with the software renderer: no window system.
// Windows and renderers live as long as the process (see SdlText_test).
struct Target {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
};

// Parameter: direct (drawn onto a back buffer that keeps its pixels) or through the frame
// texture (copied onto the screen on present, as in a browser).
class SdlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        for (Target* t : {&kept_, &fresh_}) {
            t->window = SDL_CreateWindow("render", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
            if (t->window) t->sdl = SDL_CreateRenderer(t->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    void SetUp() override {
        if (!kept_.sdl || !fresh_.sdl) GTEST_SKIP() << "no offscreen renderer: " << SDL_GetError();
        if (SdlText::FindFont(false).empty())
            GTEST_SKIP() << "no DejaVu font (scripts/bootstrap installs it)";
        renderer_ = std::make_unique<SdlRenderer>(kept_.sdl);
        renderer_->SetDirect(GetParam());
        texture_ = renderer_->CreateTexture(2, 2, Checker(0));
    }

    static const uint8_t* Checker(int shade) {
        static uint8_t px[16];
        for (int i = 0; i < 4; ++i) {
            const bool dark = i == 0 || i == 3;
            px[i * 4 + 0] = static_cast<uint8_t>(dark ? 40 + shade : 200);
            px[i * 4 + 1] = static_cast<uint8_t>(dark ? 60 : 180 - shade);
            px[i * 4 + 2] = 120;
            px[i * 4 + 3] = static_cast<uint8_t>(dark ? 255 : 160);
        }
        return px;
    }

    // The scene: a textured background, a clipped grid of translucent cells, a score, then the
    // held shape (the last four quads) at `at`. extra inserts cells after the first row.
    DrawList Scene(Vector2 at) const {
        DrawList list;
        DrawCommand& bg = list.Add(DrawKind::Quad);
        bg.rect = {0, 0, kW, kH};
        bg.texture = texture_;
        bg.source = {0, 0, 2, 2};
        list.PushClip(clip);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                DrawCommand& cell = list.Add(DrawKind::Quad);
                cell.rect = {12.0f + col * 46, 44.0f + row * 52, 44, 48};
                cell.color = row == 3 && col == 0 ? blinkColor : cellColor;
            }
            if (row == 0)
                for (const Rect& r : extra) list.Add(DrawKind::Quad).rect = r;
        }
        list.PopClip();
        DrawCommand& text = list.Add(DrawKind::Text);
        text.rect = {20, 120, 200, 50};  // under the drag
        text.text = score;
        text.fontSize = 30;
        text.alignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 4; ++i) {
            DrawCommand& block = list.Add(DrawKind::Quad);
            block.rect = {at.x + (i % 2) * 30, at.y + (i / 2) * 30, 29, 29};
            block.color = {0.9f, 0.4f, 0.1f, 0.8f};
        }
        return list;
    }

    // A dragged shape's way to and fro over the board and the score.
    static Vector2 Along(int step) {
        const float t = static_cast<float>(step % 40 < 20 ? step % 40 : 40 - step % 40);
        return {40.0f + t * 6.5f, 70.0f + t * 3.1f};
    }

    static std::vector<uint32_t> Pixels(SDL_Renderer* sdl) {
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> px(kW * kH);
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4) != 0)
            ADD_FAILURE() << SDL_GetError();
        return px;
    }

    // Draws list as the next frame and checks it shows what a first frame of it shows.
    void Frame(const DrawList& list, const std::string& what) {
        renderer_->Render(list, kScreen);
        renderer_->CopyToScreen();
        SdlRenderer reference(fresh_.sdl);
        reference.SetDirect(true);
        reference.CreateTexture(2, 2, Checker(textureShade_));
        reference.Render(list, kScreen);
        const std::vector<uint32_t> got = Pixels(kept_.sdl), want = Pixels(fresh_.sdl);
        int wrong = 0, first = -1;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && wrong++ == 0) first = static_cast<int>(i);
        EXPECT_EQ(wrong, 0) << what << ": first wrong pixel at (" << first % kW << ", "
                            << first / kW << ")";
    }

    // Holds the scene still until the layer has taken all of it (a whole calm window).
    void Settle(Vector2 at) {
        for (int i = 0; i <= StaticLayer::kCalmFrames; ++i) Frame(Scene(at), "still");
    }

    static inline Target kept_, fresh_;
    std::unique_ptr<SdlRenderer> renderer_;
    int texture_ = -1;
    int textureShade_ = 0;
    Color cellColor{0.2f, 0.6f, 0.9f, 0.7f};
    Color blinkColor = cellColor;
    std::string score = "120";
    std::vector<Rect> extra;
    Rect clip{10, 40, 220, 200};
};

// While a shape is dragged over a still board, each frame draws the shape over the layer's
// copy of the board, not the board's commands again; the pixels are those of a whole frame.
TEST_P(SdlRendererTest, ADraggedShapeIsDrawnOverTheKeptBoard) {
    Settle({100, 100});
    const size_t whole = Scene({100, 100}).size();
    EXPECT_EQ(renderer_->layerSplit(), whole);
    for (int step = 1; step <= 12; ++step) {
        Frame(Scene({100.0f + step * 3.3f, 100.0f + step * 2.6f}), "drag " + std::to_string(step));
        if (step > 2) {
            EXPECT_EQ(renderer_->layerSplit(), whole - 4) << step;
            EXPECT_EQ(renderer_->lastFrame().screenCommands, 4) << step;
            EXPECT_EQ(renderer_->lastFrame().layerCommands, 0) << step;
        }
    }
    // At rest again, the shape joins the layer.
    Settle({140, 130});
    EXPECT_EQ(renderer_->layerSplit(), whole);
}

// Whatever changes under the moving shape reaches the kept layer: a new score, a new colour of
// every cell (a theme), cells that come and go in the middle of the list (a preview) on a frame
// where the shape holds still or moves, a clip that clips less, new pixels in a texture.
TEST_P(SdlRendererTest, ChangesBelowTheDraggedShapeReachTheLayer) {
    struct Case {
        const char* what;
        bool shapeStill;  // on the frame of the change
        std::function<void()> change;
    };
    const Rect preview[] = {{58, 96, 44, 48}, {104, 96, 44, 48}};
    const Case cases[] = {
        {"score", false, [this] { score = "4520"; }},
        {"theme", true,
         [this] {
             cellColor = {0.8f, 0.2f, 0.5f, 0.6f};
         }},
        {"preview in", true, [&] { extra.assign(std::begin(preview), std::end(preview)); }},
        {"preview out", false, [this] { extra.clear(); }},
        {"preview in, shape moving", false,
         [&] { extra.assign(std::begin(preview), std::end(preview)); }},
        {"preview out, shape still", true, [this] { extra.clear(); }},
        {"clip", false,
         [this] {
             clip = {10, 40, 120, 230};
         }},
        {"texture", true,
         [this] {
             textureShade_ = 90;
             renderer_->UpdateTexture(texture_, Checker(90));
         }},
    };
    Settle(Along(0));
    int step = 1;
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i, ++step) Frame(Scene(Along(step)), c.what);
        c.change();
        Frame(Scene(Along(c.shapeStill ? step - 1 : step++)), c.what);
        for (int i = 0; i < 10; ++i, ++step) Frame(Scene(Along(step)), c.what);
    }
}

// What keeps changing leaves the layer with everything above it; the layer keeps what lies
// below, and the commands drawn over it keep the clip opened below them.
TEST_P(SdlRendererTest, CommandsThatKeepChangingLeaveTheLayer) {
    struct Case {
        const char* what;
        size_t index;  // of the changing command
        std::function<void(int)> change;
    };
    const Case cases[] = {
        {"score", 23, [this](int i) { score = std::to_string(1000 + i); }},
        {"a clipped cell", 17,
         [this](int i) {
             blinkColor = i % 2 ? Color{1, 1, 0, 0.5f} : Color{0, 1, 0, 0.9f};
         }},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle(Along(step));
        for (int i = 0; i < 4; ++i) {
            c.change(i);
            Frame(Scene(Along(step)), c.what);
        }
        EXPECT_EQ(renderer_->layerSplit(), c.index);
        for (int i = 0; i < 8; ++i, ++step) {
            c.change(i);
            Frame(Scene(Along(step)), c.what);
        }
        EXPECT_EQ(renderer_->lastFrame().layerCommands, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SdlRendererTest, ::testing::Bool(), [](const auto& target) {
    return target.param ? "Direct" : "FrameTexture";
});

}  // namespace
}  // namespace engine
