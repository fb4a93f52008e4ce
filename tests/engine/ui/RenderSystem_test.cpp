/*
 * Builds small UI trees in a headless TestHost, steps one frame and checks the draw commands that
 * come out. Node places objects, components give them content, Step turns active objects into a
 * DrawList, and the tests read that list through the host. Sizes are set in canvas units but come
 * back in screen pixels, so the expected numbers depend on the screen size. The list belongs to
 * the latest frame, so each change to the tree needs another Step before it shows. The last test
 * calls the null renderer's text measuring directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Anchors the object to its parent's centre, so pos is an offset from there and {0, 0} means
// centred.
GameObject* Node(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, pos);
    return go;
}
// The result points into the list passed in, so use it before the next Step rebuilds that list.
std::vector<const DrawCommand*> Quads(const DrawList& list) {
    std::vector<const DrawCommand*> out;
    for (auto& c : list)
        if (c.kind == DrawKind::Quad) out.push_back(&c);
    return out;
}
}  // namespace

TEST(RenderSystem, ImageFillsReachTheDrawList) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        QuadMode mode;
        bool drawn;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.25f, QuadMode::FilledHorizontal, true},
        {Image::FillMethod::Vertical, Image::Top, 0.5f, QuadMode::FilledVertical, true},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.75f, QuadMode::FilledRadial360, true},
        {Image::FillMethod::Radial360, Image::RadialTop, 1.5f, QuadMode::FilledRadial360, true},
        {Image::FillMethod::Horizontal, Image::Left, 0, QuadMode::FilledHorizontal, false},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that the count below sees one image and nothing from the
        // case before.
        TestHost host;
        // The sprite covers 64 pixels of its texture but is 128 units wide; this difference gives
        // the border scale of 2 checked below.
        SpriteRegistry::Add({"bar", 3, {10, 20, 64, 32}, {128, 64}, {}});
        Canvas* canvas = Canvas::CreateRoot("Canvas");
        auto* img =
            Node("fill", &canvas->gameObject(), {100, 200}, {300, 60})->AddComponent<Image>();
        img->SetSprite("bar");
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        host.Step();
        auto quads = Quads(host.drawList());
        // Stops the test on a wrong count, because quads[0] is read next. A fill of 0 must give no
        // quad at all rather than an empty one.
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u) << c.amount;
        if (!c.drawn) continue;
        const DrawCommand& q = *quads[0];
        EXPECT_EQ(q.mode, c.mode);
        // Amounts above 1 are clamped: the case with 1.5 must arrive as 1.
        EXPECT_FLOAT_EQ(q.fillAmount, std::min(c.amount, 1.0f));
        EXPECT_EQ(q.fillOrigin, c.origin);
        EXPECT_EQ(q.sprite->name, "bar");
        EXPECT_EQ(q.texture, 3);
        // Screen pixels from the bottom-left; one pixel per canvas unit at 1080 x 2160.
        EXPECT_NEAR(q.rect.x, 540 + 100 - 150, 1e-3);
        // Screen centre plus offset less half the size: 1080 + 200 - 30 = 1250 is the bottom edge,
        // as 540 + 100 - 150 = 490 is the left one.
        EXPECT_NEAR(q.rect.y, 1080 + 200 - 30, 1e-3);
        EXPECT_NEAR(q.rect.width, 300, 1e-3);
        EXPECT_NEAR(q.borderScale, 2, 1e-4);  // 128 units over 64 pixels
    }
}

TEST(RenderSystem, OrderAlphaClipsAndScaling) {
    TestHost host;
    host.SetScreenSize(540, 1080);  // half-size screen: half a pixel per canvas unit
    // The canvas with the higher order is created first, so drawing in order of creation would
    // fail the test.
    Canvas* top = Canvas::CreateRoot("Top", 5);
    Canvas* bottom = Canvas::CreateRoot("Bottom", 0);
    Node("over", &top->gameObject(), {}, {100, 100})->AddComponent<Image>();
    GameObject* panel = Node("panel", &bottom->gameObject(), {0, 0}, {400, 400});
    panel->AddComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    // The group's alpha multiplies that of everything in the panel: the image's 0.8 becomes 0.4
    // and the label's 1 becomes 0.5.
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<RectMask2D>();
    auto* label = Node("label", panel, {0, 0}, {200, 50})->AddComponent<Text>();
    label->SetText("Score");
    label->SetFontSize(40);
    label->SetGradient({1, 1, 0, 1}, {1, 0.5f, 0, 1});
    label->SetOutline(Color::black(), 2);
    // Neither the fully transparent image nor the inactive object below may add a command, which
    // leaves five: panel, push clip, label, pop clip, over.
    Node("hidden", panel, {}, {10, 10})->AddComponent<Image>()->SetAlpha(0);
    GameObject* off = Node("off", panel, {}, {10, 10});
    off->AddComponent<Image>();
    off->SetActive(false);
    host.Step();

    const DrawList& list = host.drawList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, DrawKind::Quad);  // panel, lower canvas first
    EXPECT_FLOAT_EQ(list[0].color.a, 0.4f);
    EXPECT_EQ(list[1].kind, DrawKind::PushClip);
    // The mask's 400 units are 200 pixels here, centred on (270, 540): 270 - 100 = 170 and 540 -
    // 100 = 440.
    EXPECT_EQ(list[1].rect, (engine::Rect{170, 440, 200, 200}));
    EXPECT_EQ(list[2].kind, DrawKind::Text);
    EXPECT_EQ(list[2].text, "Score");
    // Font size and outline width scale with the canvas like rectangles do: 40 becomes 20 and 2
    // becomes 1.
    EXPECT_FLOAT_EQ(list[2].fontSize, 20);
    EXPECT_FLOAT_EQ(list[2].outlineWidth, 1);
    EXPECT_TRUE(list[2].gradient);
    EXPECT_FLOAT_EQ(list[2].gradientBottom.a, 0.5f);
    EXPECT_EQ(list[3].kind, DrawKind::PopClip);
    // 100 units are 50 pixels, so the corner lies 25 pixels left of and below the centre: (245,
    // 515).
    EXPECT_EQ(list[4].rect, (engine::Rect{245, 515, 50, 50}));  // upper canvas last
}

TEST(RenderSystem, RotatedQuadsKeepTheirSizeAndTheListIsRebuiltEachFrame) {
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* box = Node("box", &canvas->gameObject(), {0, 0}, {200, 100});
    box->AddComponent<Image>();
    box->transform().SetLocalRotation(90);
    host.Step();
    ASSERT_EQ(host.drawList().size(), 1u);
    // This reference points into the list, so it is not used after the second Step.
    const DrawCommand& q = host.drawList()[0];
    EXPECT_NEAR(q.rotation, 90, 1e-3);
    // The rectangle keeps the size before rotation; the angle is carried separately and applied by
    // Corners().
    EXPECT_NEAR(q.rect.width, 200, 1e-3);
    auto corners = q.Corners();
    // From the centre (540, 1080) the corner lies at (-100, -50). A quarter turn anticlockwise
    // makes that (50, -100), hence (590, 980).
    EXPECT_NEAR(corners[0].x, 590, 1e-3);  // bottom-left corner turned to the lower right
    EXPECT_NEAR(corners[0].y, 980, 1e-3);
    box->SetActive(false);
    host.Step();
    EXPECT_TRUE(host.drawList().empty());
    // A frame with nothing to draw still counts as rendered.
    EXPECT_EQ(host.renderer().framesRendered(), 2);
}

TEST(NullRenderer, MeasuresTextPlausibly) {
    NullRenderer r;
    EXPECT_EQ(r.Measure("", 40, false), (Vector2{0, 0}));
    EXPECT_EQ(r.Measure("abcd", 40, false), (Vector2{88, 48}));
    // The widest line sets the width, 4 x 5.5 = 22, and the two lines add up to 2 x 12 = 24.
    EXPECT_EQ(r.Measure("ab\nabcd", 10, false), (Vector2{22, 24}));
    // Counting the six bytes instead would give 33.
    EXPECT_NEAR(r.Measure("\xe5\x88\x86\xe6\x95\xb0", 10, false).x, 11, 1e-4);  // two code points
    EXPECT_GT(r.Measure("abcd", 40, true).x, 88);
    TestHost host;
    GameObject* go = GameObject::Create("t");
    auto* text = go->AddComponent<Text>();
    text->SetText("1234");
    text->SetFontSize(50);
    // The component must agree with the renderer's ratios: 4 x 27.5 = 110 wide and 50 x 1.2 = 60
    // high.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 110);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 60);
}
