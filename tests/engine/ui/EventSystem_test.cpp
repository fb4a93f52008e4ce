/*
 * Sends touches through the test host and checks which object hears them, when a press ends as a
 * click or a drag, and how buttons respond. Points are given in canvas units and turned into
 * screen points by ScreenOf. Recorders append "name:event" to a shared log, so one comparison
 * covers the receiver, the events and their order. The log keeps growing within a test, so table
 * cases build a new World each and a second tap in the same World needs the log cleared first.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

using namespace engine;
using namespace engine::testing;
using Calls = std::vector<std::string>;

namespace {

// Two overlapping panels on a canvas, a button inside the upper one, and a second canvas.
struct World {
    TestHost host;
    Calls log;
    // Members are initialised in declaration order: the boxes read canvas, and button reads upper,
    // so neither may move above what it uses.
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* lower = Box("lower", &canvas->gameObject(), {0, 0}, {400, 400});
    // Spans x from -100 to 300 while lower spans -200 to 200, so (0, 0) lies on both panels,
    // (-150, 0) on lower alone and (-400, 0) on neither.
    GameObject* upper = Box("upper", &canvas->gameObject(), {100, 0}, {400, 400});
    GameObject* button = Box("button", upper, {0, 0}, {100, 100});
    World() {
        lower->AddComponent<Recorder>(&log);
        upper->AddComponent<Recorder>(&log);
    }
};

}  // namespace

TEST(EventSystem, PressGoesToTopmostTargetAndBubblesToFirstHandler) {
    struct Case {
        const char* what;
        Vector2 canvasPoint;
        Calls expected;
    };
    const Case cases[] = {
        // The button has no handler: its parent takes the events.
        {"button bubbles to upper", {100, 0}, {"upper:down", "upper:up", "upper:click"}},
        {"later sibling on top", {0, 0}, {"upper:down", "upper:up", "upper:click"}},
        {"only lower there", {-150, 0}, {"lower:down", "lower:up", "lower:click"}},
        {"nothing there", {-400, 0}, {}},
    };
    for (const Case& c : cases) {
        World s;
        s.host.Tap(ScreenOf(c.canvasPoint));
        EXPECT_EQ(s.log, c.expected) << c.what;
    }
}

TEST(EventSystem, SkipsNonTargetsInactiveObjectsAndPassThroughGroups) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture; what they change
        // must be reached through the World argument.
        void (*change)(World&);
        Calls expected;
    };
    const Case cases[] = {
        {"raycastTarget off",
         [](World& s) {
             s.upper->GetComponent<Image>()->SetRaycastTarget(false);
             s.button->GetComponent<Image>()->SetRaycastTarget(false);
         },
         {"lower:down", "lower:up", "lower:click"}},
        {"inactive",
         [](World& s) { s.upper->SetActive(false); },
         {"lower:down", "lower:up", "lower:click"}},
        {"disabled graphic",
         [](World& s) {
             s.upper->GetComponent<Image>()->SetEnabled(false);
             s.button->GetComponent<Image>()->SetEnabled(false);
         },
         {"lower:down", "lower:up", "lower:click"}},
        {"group lets rays through",
         [](World& s) { s.upper->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"lower:down", "lower:up", "lower:click"}},
        {"raycaster off",
         [](World& s) { s.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        World s;
        c.change(s);
        // Both panels cover this point and upper would win it, so a log naming lower shows that
        // the change took upper out of the search. With the raycaster off the whole canvas is deaf
        // and the log stays empty.
        s.host.Tap(ScreenOf({0, 0}));
        EXPECT_EQ(s.log, c.expected) << c.what;
    }
}

TEST(EventSystem, HigherCanvasIsOnTopAndADeafOneLetsTheLowerHear) {
    World s;
    // The 10 places this canvas above the one in World, and its box is as large as the whole
    // canvas, so it covers both panels.
    Canvas* dialog = Canvas::CreateRoot("Dialogs", 10);
    Box("dlg", &dialog->gameObject(), {0, 0}, {1080, 2160})->AddComponent<Recorder>(&s.log);
    s.host.Tap(ScreenOf({0, 0}));
    EXPECT_EQ(s.log, (Calls{"dlg:down", "dlg:up", "dlg:click"}));

    s.log.clear();
    // The dialog stays active; with its raycaster off, the same tap falls through to the canvas
    // below.
    dialog->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    s.host.Tap(ScreenOf({0, 0}));
    EXPECT_EQ(s.log, (Calls{"upper:down", "upper:up", "upper:click"}));
}

TEST(EventSystem, ClickNeedsReleaseOverThePressedObjectAndNoDrag) {
    struct Case {
        const char* what;
        Vector2 releaseAt;  // canvas units; press at (0, 0) on "upper"
        bool draggable;
        Calls expected;
    };
    // The drag threshold lies between these moves: (5, 5) is about 7 units long and keeps the
    // click, 30 units starts a drag. At (-250, 0) the finger is off upper, yet upper still gets
    // the rest of the sequence because it took the press.
    const Case cases[] = {
        {"small move stays a click", {5, 5}, true, {"upper:down", "upper:up", "upper:click"}},
        // Past the threshold a drag begins and the click is gone.
        {"drag past threshold",
         {30, 0},
         true,
         {"upper:down", "upper:begin", "upper:drag", "upper:up", "upper:end"}},
        {"released elsewhere",
         {-250, 0},
         true,
         {"upper:down", "upper:begin", "upper:drag", "upper:up", "upper:end"}},
    };
    for (const Case& c : cases) {
        World s;
        s.host.TouchDown(ScreenOf({0, 0}));
        s.host.TouchMove(ScreenOf(c.releaseAt));
        s.host.TouchUp(ScreenOf(c.releaseAt));
        EXPECT_EQ(s.log, c.expected) << c.what;
    }
}

TEST(EventSystem, ReleaseOverAnotherObjectWithoutDragGivesNoClick) {
    TestHost host;
    Calls log;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    Box("a", &canvas->gameObject(), {-200, 0}, {100, 100})->AddComponent<ClickOnly>(&log);
    Box("b", &canvas->gameObject(), {200, 0}, {100, 100})->AddComponent<ClickOnly>(&log);
    host.TouchDown(ScreenOf({-200, 0}));
    // No move is sent between press and release, so no drag can explain the lost click: press and
    // release simply hit different objects.
    host.TouchUp(ScreenOf({200, 0}));
    EXPECT_TRUE(log.empty());
    // A full tap on b still clicks, so the broken press before it left nothing behind.
    host.Tap(ScreenOf({200, 0}));
    EXPECT_EQ(log, (Calls{"b:click"}));
}

TEST(EventSystem, DragSequenceCarriesDeltas) {
    World s;
    auto* rec = s.upper->GetComponent<Recorder>();
    s.host.Drag(ScreenOf({0, 0}), ScreenOf({0, 300}), 3);
    // The first of the three moves both begins the drag and counts as a drag step, hence one begin
    // and three drags.
    EXPECT_EQ(s.log, (Calls{"upper:down", "upper:begin", "upper:drag", "upper:drag", "upper:drag",
                            "upper:up", "upper:end"}));
    // The delta is per step, not from the start: 300 units over 3 steps is 100.
    EXPECT_EQ(rec->lastDelta, (Vector2{0, 100}));
}

TEST(EventSystem, DragOnAParentReleasesTheChildButtonPress) {
    World s;
    auto* button = s.button->AddComponent<Button>();
    int clicks = 0;
    // Declared after clicks, which the handler captures by reference, so the connection is
    // destroyed before the counter.
    engine::ScopedConnection c155 = button->onClick().Connect([&] { ++clicks; });
    s.host.TouchDown(ScreenOf({100, 0}));
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(s.button->transform().localScale().x, 1.0f);
    // A move of 100 units starts a drag on upper, the parent, which takes the pointer from the
    // button: the press ends, the scale returns to 1 and the later release gives no click.
    s.host.TouchMove(ScreenOf({100, 100}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(s.button->transform().localScale().x, 1.0f);
    s.host.TouchUp(ScreenOf({100, 100}));
    EXPECT_EQ(clicks, 0);
    // No "upper:down" or "upper:up" here: the button took the press, and upper joins only once the
    // drag begins.
    EXPECT_EQ(s.log, (Calls{"upper:begin", "upper:drag", "upper:end"}));
}

TEST(EventSystem, ButtonClicksOnlyWhileInteractable) {
    World s;
    auto* button = s.button->AddComponent<Button>();
    int clicks = 0;
    engine::ScopedConnection c171 = button->onClick().Connect([&] { ++clicks; });
    s.host.TapObject("button");
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    s.host.TapObject("button");
    EXPECT_EQ(clicks, 1);
    // Switched back on first, so that the group on the parent is the one thing stopping the next
    // tap.
    button->SetInteractable(true);
    s.upper->AddComponent<CanvasGroup>()->SetInteractable(false);
    s.host.TapObject("button");
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, TapObjectFailsClearlyForAMissingName) {
    World s;
    try {
        s.host.TapObject("btnMissing");
        // FAIL records the failure and returns from the test; it is reached only if TapObject did
        // not throw.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("btnMissing"), std::string::npos);
    }
}
