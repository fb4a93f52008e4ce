#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::testing;

namespace {
// A 400 x 400 vertical list view whose 400-wide content is 1200 high, top aligned.
struct ListView {
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* view = Box("view", &canvas->gameObject(), {0, 0}, {400, 400});
    GameObject* content = GameObject::Create("content", view);
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    ListView() {
        view->AddComponent<RectMask2D>();
        content->transform().SetAnchors({0, 1}, {1, 1});
        content->transform().SetPivot({0.5f, 1});
        content->transform().SetSizeDelta({0, 1200});
        scroll->SetContent(&content->transform());
    }
    float y() const { return content->transform().anchoredPosition().y; }
};
}  // namespace

TEST(ScrollRect, DragMovesContentAndReleaseKeepsInertia) {
    ListView v;
    v.scroll->inertia = true;
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 1, 1e-4);
    v.host.Drag(ScreenOf({0, -150}), ScreenOf({0, 150}), 10);
    // 300 units of finger less the first 30-unit step, which only started the drag; the
    // release frame already glides.
    float afterDrag = v.y();
    EXPECT_GE(afterDrag, 270);
    EXPECT_LT(afterDrag, 330);
    EXPECT_GT(v.scroll->velocity().y, 100);
    v.host.StepFrames(10);
    EXPECT_GT(v.y(), afterDrag);  // still gliding
    v.host.Advance(5);
    EXPECT_EQ(v.scroll->velocity(), Vector2{});
    EXPECT_LE(v.y(), 800 + 1e-3);  // never past the end once settled
}

TEST(ScrollRect, PullPastTheEndSnapsBackElasticallyOrClamps) {
    struct Case {
        const char* what;
        ScrollRect::MovementType type;
    };
    for (const Case& c : {Case{"elastic", ScrollRect::MovementType::Elastic},
                          Case{"clamped", ScrollRect::MovementType::Clamped}}) {
        ListView v;
        v.scroll->movementType = c.type;
        v.scroll->inertia = false;
        // Pull the top edge down by 300: there is nothing above the first row.
        v.host.TouchDown(ScreenOf({0, 0}));
        for (int i = 1; i <= 6; ++i) v.host.TouchMove(ScreenOf({0, -50.0f * i}));
        if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_EQ(v.y(), 0) << c.what;
        } else {
            EXPECT_LT(v.y(), 0) << c.what;
            EXPECT_GT(v.y(), -300 + 1) << c.what;  // rubber band: less than the finger moved
        }
        v.host.TouchUp(ScreenOf({0, -300}));
        v.host.Advance(2);
        EXPECT_NEAR(v.y(), 0, 0.5) << c.what;
    }
}

TEST(ScrollRect, NormalizedPositionMapsTheScrollRange) {
    ListView v;
    struct Case {
        float normalized, y;
    };
    for (Case c : {Case{0, 800}, Case{0.5f, 400}, Case{1, 0}}) {
        v.scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(v.y(), c.y, 1e-2);
        EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), c.normalized, 1e-4);
    }
    // The horizontal axis is off: dragging sideways does nothing.
    float before = v.content->transform().anchoredPosition().x;
    v.host.Drag(ScreenOf({-100, 0}), ScreenOf({100, 0}), 5);
    EXPECT_EQ(v.content->transform().anchoredPosition().x, before);
}

TEST(ScrollRect, MaskClipsHitsOutsideTheViewport) {
    ListView v;
    std::vector<std::string> calls;
    GameObject* row = Box("row", v.content, {0, 0}, {400, 100});
    row->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    row->transform().SetAnchoredPosition({0, -450});  // below the 400-high view
    row->AddComponent<ClickOnly>(&calls);
    v.host.Tap(ScreenOf({0, -250}));
    EXPECT_TRUE(calls.empty());
    v.scroll->SetVerticalNormalizedPosition(0.5f);  // content up by 400: the row is visible
    v.host.Tap(ScreenOf({0, 150}));
    EXPECT_EQ(calls, (std::vector<std::string>{"row:click"}));
}
