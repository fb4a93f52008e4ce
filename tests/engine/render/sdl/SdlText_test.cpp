#include "engine/render/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Text caches on SDL's offscreen display with the software renderer: no window system needed.
// The window and renderer live as long as the process: destroying them unloads the GL
// libraries the offscreen display loaded, and their leaks could then no longer be matched by
// library name.
class SdlTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("text", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    void SetUp() override {
        if (!sdl_) GTEST_SKIP() << "no offscreen renderer: " << SDL_GetError();
        if (SdlText::FindFont(false).empty())
            GTEST_SKIP() << "no DejaVu font (scripts/bootstrap installs it)";
    }
    static DrawCommand Text(std::string text, float size) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Text;
        cmd.rect = {10, 10, 200, 60};
        cmd.text = std::move(text);
        cmd.fontSize = size;
        return cmd;
    }
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_Renderer* sdl_ = nullptr;
};

// Two caches share SDL_ttf: closing one must leave the other's fonts working.
TEST_F(SdlTextTest, ACacheOutlivesAnotherOne) {
    auto first = std::make_unique<SdlText>(sdl_, SdlText::FindFont(false), SdlText::FindFont(true));
    auto second =
        std::make_unique<SdlText>(sdl_, SdlText::FindFont(false), SdlText::FindFont(true));
    ASSERT_TRUE(first->ok());
    EXPECT_NE(first->Get(Text("one", 30)).texture, nullptr);
    first.reset();
    DrawCommand cmd = Text("two", 30);
    cmd.outlineWidth = 3;
    EXPECT_NE(second->Get(cmd).texture, nullptr);
    EXPECT_GT(second->Measure("two", 30, false).x, 0);
}

TEST_F(SdlTextTest, MeasuresGrowWithTextAndLinesAndScaleWithSize) {
    SdlText text(sdl_, SdlText::FindFont(false), SdlText::FindFont(true));
    ASSERT_TRUE(text.ok());
    Vector2 short1 = text.Measure("ab", 40, false);
    Vector2 long1 = text.Measure("abcdef", 40, false);
    EXPECT_GT(long1.x, short1.x * 2);
    Vector2 twoLines = text.Measure("abcdef\nab", 40, false);
    EXPECT_FLOAT_EQ(twoLines.x, long1.x);
    EXPECT_NEAR(twoLines.y, 2 * text.LineHeight(40), 0.01f);
    EXPECT_NEAR(text.Measure("abcdef", 80, false).x, 2 * long1.x, long1.x * 0.1f);
    EXPECT_GE(text.Measure("abcdef", 40, true).x, long1.x);
}

// Plain texts are white and tinted when drawn; outlined or gradient ones bake their colours.
// Sizes on the ladder share a texture, so a scale tween does not make one per frame.
TEST_F(SdlTextTest, TexturesAreReusedAcrossNearbySizesAndColours) {
    SdlText text(sdl_, SdlText::FindFont(false), SdlText::FindFont(true));
    ASSERT_TRUE(text.ok());
    DrawCommand a = Text("Score", 49);
    DrawCommand b = Text("Score", 50);
    b.color = Color{1, 0, 0, 0.5f};
    // Entries are reused, so copy what each call answered.
    SdlText::Texture ta = text.Get(a);
    EXPECT_TRUE(ta.tinted);
    SdlText::Texture tb = text.Get(b);
    EXPECT_EQ(tb.texture, ta.texture);
    EXPECT_NEAR(tb.scale * tb.size.y, 50.0f / 49.0f * ta.scale * ta.size.y, 0.01f);
    SDL_Texture* first = ta.texture;

    DrawCommand g = Text("Score", 50);
    g.gradient = true;
    g.gradientTop = Color::white();
    g.gradientBottom = Color{1, 0.5f, 0, 1};
    const SdlText::Texture& tg = text.Get(g);
    EXPECT_FALSE(tg.tinted);
    EXPECT_NE(tg.texture, first);
    EXPECT_EQ(text.Get(Text("", 40)).texture, nullptr);
}

TEST_F(SdlTextTest, RendererDrawsTextOntoItsTarget) {
    SdlRenderer renderer(sdl_);
    DrawList list;
    DrawCommand& cmd = list.Add(DrawKind::Text);
    cmd = Text("Hello", 40);
    cmd.color = Color::white();
    renderer.SetDirect(true);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer.Render(list, {320, 240});
    SDL_RenderFlush(sdl_);
    std::vector<uint32_t> px(320 * 240);
    ASSERT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 320 * 4), 0);
    int lit = 0;
    for (uint32_t p : px) lit += (p & 0xff) > 128;
    EXPECT_GT(lit, 100);
}

// Each face is read once: sizes first used after the file is gone open from the bytes read at
// the start and measure as the installed font does; without a bold file the bold face is the
// regular one.
TEST_F(SdlTextTest, EverySizeOpensFromTheFaceReadOnce) {
    testing::TempFolder folder;
    const auto copy = folder.Path() / "DejaVuSans.ttf";
    std::filesystem::copy_file(SdlText::FindFont(false), copy);
    SdlText text(sdl_, copy.string(), "");
    SdlText installed(sdl_, SdlText::FindFont(false), SdlText::FindFont(true));
    ASSERT_TRUE(text.ok());
    std::filesystem::remove(copy);
    for (float size : {12.f, 40.f, 80.f}) {
        SCOPED_TRACE(size);
        const Vector2 want = installed.Measure("abc\ndef", size, false);
        for (bool bold : {false, true}) {
            const Vector2 got = text.Measure("abc\ndef", size, bold);
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
        }
        EXPECT_NE(text.Get(Text("abcdef", size)).texture, nullptr);
    }
}

}  // namespace
}  // namespace engine
