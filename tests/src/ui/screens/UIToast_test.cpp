/*
 * Checks that a toast logs its message, leaves after a fixed time and is reused for a newer
 * message, with the fixture's host supplying the time.
 */
#include "src/ui/screens/UIToast.h"

#include "engine/core/Log.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::UI::UIToast;

using UIToastTest = ScreensFixture;

TEST_F(UIToastTest, ShowsForAShortToastThenFadesAway) {
    UIToast::Show("No Ad");
    UIToast* toast = UIToast::instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Info, "[Toast] No Ad"));
    EXPECT_NE(host_.Find("txtToast"), nullptr);
    // The two steps bracket the lifetime: still up at 2.2 s, gone by 2.3 s.
    host_.Advance(2.2);
    EXPECT_TRUE(toast->IsShowing());
    host_.Advance(0.1);
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(UIToastTest, ANewMessageReplacesTheOneOnScreenAndRestartsItsTime) {
    UIToast::Show("first");
    host_.Advance(1.5);
    UIToast::Show("second");
    EXPECT_EQ(UIToast::instance()->text(), "second");
    // This is 3.5 s after the first message but only 2.0 s after the second, so a timer that had
    // not restarted would have run out.
    host_.Advance(2.0);
    EXPECT_TRUE(UIToast::instance()->IsShowing());
    host_.Advance(0.3);
    EXPECT_FALSE(UIToast::instance()->IsShowing());
}

}  // namespace
