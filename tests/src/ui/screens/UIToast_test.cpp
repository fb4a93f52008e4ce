/*
 * Checks how long a toast stays, what a second message does to the first, and how the pill is
 * sized on different windows. Show works on a shared instance that the tests fetch afterwards, and
 * its time passes only as the host advances. The size checks compare the pill's screen bounds with
 * the safe area, and the label's box with the room its text asks for.
 */
#include "src/ui/screens/UIToast.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::UI::UIToast;

using UIToastTest = ScreensFixture;

TEST_F(UIToastTest, ShowsForAShortToastThenFadesAway) {
    UIToast::Show("No Ad");
    UIToast* toast = UIToast::instance();
    // Stops the test here on null, since the toast is dereferenced below.
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Info, "[Toast] No Ad"));
    EXPECT_NE(host_.Find("txtToast"), nullptr);
    host_.Advance(2.2);
    EXPECT_TRUE(toast->IsShowing());
    // With the check before it, this places the end between 2.2 and 2.3 s after Show.
    host_.Advance(0.1);
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(UIToastTest, ANewMessageReplacesTheOneOnScreenAndRestartsItsTime) {
    UIToast::Show("first");
    host_.Advance(1.5);
    UIToast::Show("second");
    EXPECT_EQ(UIToast::instance()->text(), "second");
    // Now 3.5 s after the first message, when its own time would be long over; the toast still
    // shows because the second started the clock again.
    host_.Advance(2.0);
    EXPECT_TRUE(UIToast::instance()->IsShowing());
    host_.Advance(0.3);
    EXPECT_FALSE(UIToast::instance()->IsShowing());
}

// The share message and a much longer one, at each window shape the game is played in, with
// and without a notch: the pill fits its text (wrapped when it must) and stays in the safe
// area.
TEST_F(UIToastTest, TheToastSizesToItsTextWrapsAndStaysInTheSafeArea) {
    struct Shape {
        int width, height;
        float left, bottom, right, top;  // safe-area insets, pixels
    };
    const std::string share = "Come and play Tilevo with me: I scored 980";  // 42 characters
    const std::string longer = share + ", and that was only my second game of the day!";
    for (const Shape& shape :
         {Shape{360, 800, 0, 0, 0, 0}, Shape{540, 1080, 0, 0, 0, 0}, Shape{1200, 700, 0, 0, 0, 0},
          Shape{360, 800, 0, 40, 0, 80}, Shape{1200, 700, 90, 0, 90, 0}}) {
        for (const std::string& text : {std::string("No Ad"), share, longer}) {
            // Names the window and text length in a failure, which the loops would otherwise hide.
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                         std::to_string(text.size()) + " chars");
            host_.SetScreenSize(shape.width, shape.height);
            engine::Screen::SetSafeAreaInsets(shape.left, shape.bottom, shape.right, shape.top);
            // One step lets the new size and insets take effect before the toast is shown, and the
            // step after Show lays it out before it is measured.
            host_.Step();
            UIToast::Show(text);
            host_.Step();
            engine::GameObject* pill = host_.Find("toast");
            ASSERT_NE(pill, nullptr);
            const engine::Rect box = engine::RectTransformUtility::ScreenBounds(pill->transform());
            // For the 1200 wide window with insets of 90 on both sides, this spans x from 90 to
            // 1110.
            const engine::Rect safe = engine::Screen::safeArea();
            EXPECT_GE(box.x, safe.x);
            EXPECT_GE(box.y, safe.y);
            EXPECT_LE(box.x + box.width, safe.x + safe.width + 0.01f);
            EXPECT_LE(box.y + box.height, safe.y + safe.height + 0.01f);
            auto* label = host_.Find("txtToast")->GetComponent<engine::Text>();
            // The label must be at least as large as its text wants both ways; the 0.01 allows for
            // float rounding.
            EXPECT_LE(label->preferredWidth(), label->transform().rect().width + 0.01f);
            EXPECT_LE(label->preferredHeight(), label->transform().rect().height + 0.01f);
            if (text == "No Ad") {
                EXPECT_LT(box.width, safe.width / 2) << "sized to its text";
            }
        }
    }
    // The insets belong to the static Screen, not to this test, so they are put back to none.
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
}

}  // namespace
