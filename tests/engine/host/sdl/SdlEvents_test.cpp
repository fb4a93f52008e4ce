/*
 * Hands made-up SDL events to the translator and checks what reaches the rest of the engine:
 * touches in viewport pixels, pausing with the window's focus, and the end of the run. Touch
 * events show up in Input after the next Input::Update, so the tests call Handle, then Update,
 * then read the touches; pausing takes effect within Handle. Input, Application and Camera hold
 * static state, so the fixture resets them before and after each test.
 */
#include "engine/host/sdl/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Camera.h"

namespace engine {
namespace {

// A 600 x 900 window holds a 450 x 900 game viewport 75 pixels from its left.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetStatics();
        Application::ResetStatics();
        Camera::ResetStatics();
        // Half the window height gives the viewport width, 900 * 0.5 = 450, and the 150 pixels
        // left over are split into 75 on each side.
        Camera::SetLetterboxAspect(0.5f);
        Camera::SetWindowSize(600, 900);
    }
    void TearDown() override {
        Input::ResetStatics();
        Application::ResetStatics();
        Camera::ResetStatics();
    }
    // SDL_Event is a union, so this fills the button layout. A motion event has a different
    // layout, which is why the tests build theirs by hand.
    static SDL_Event Mouse(uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
    // mouse.
    static SDL_Event Finger(uint32_t type, int64_t id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlEvents events;
};

TEST_F(SdlEventsTest, MouseBecomesTouchZeroInViewportPixelsFromTheBottom) {
    ASSERT_TRUE(events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 85, 880)));
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // 85 - 75 = 10 takes off the left bar, and 900 - 880 = 20 turns SDL's distance from the top
    // into one from the bottom.
    EXPECT_FLOAT_EQ(t.position.x, 10);
    EXPECT_FLOAT_EQ(t.position.y, 20);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 95;
    move.motion.y = 870;
    events.Handle(move);
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 95, 870));
    Input::Update();
    // The move and the release fall into one frame, yet the touch is still listed in it, at the
    // new place: 95 - 75 = 20.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 20);
}

TEST_F(SdlEventsTest, MouseEventsMadeFromTouchesAreIgnored) {
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 85, 880);
    // SDL marks the mouse events it makes from touches with this id. Taking them as well would
    // count one finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    events.Handle(e);
    Input::Update();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventsTest, FingersGetSmallIdsThatAreReusedAfterRelease) {
    events.Handle(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    events.Handle(Finger(SDL_FINGERDOWN, 9002, 0.25f, 1.0f));
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch second = Input::GetTouch(1);
    EXPECT_EQ(second.fingerId, 1);
    // 0.25 * 600 = 150 from the window's left is 75 from the viewport's left. A y of 1 is the
    // bottom edge, so it becomes 0.
    EXPECT_FLOAT_EQ(second.position.x, 0.25f * 600 - 75);
    EXPECT_FLOAT_EQ(second.position.y, 0);
    events.Handle(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    // One Update shows the released finger as ended and the next drops it, so the id is free
    // before the new finger comes down.
    Input::Update();
    Input::Update();
    events.Handle(Finger(SDL_FINGERDOWN, 1234, 0.5f, 0.5f));  // takes the freed id 0
    Input::Update();
    // The second finger is still held, so the new touch is searched for by id instead of relying
    // on its place in the list.
    bool sawZero = false;
    for (const Touch& t : Input::touches())
        sawZero = sawZero || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(sawZero);
    // A move or release of a finger never seen down is dropped.
    events.Handle(Finger(SDL_FINGERUP, 5555, 0.1f, 0.1f));
}

// The browser reports a touchcancel as lifted fingers: once the touches are cancelled, the
// lift that follows is no release, and a new finger starts from the freed id.
TEST_F(SdlEventsTest, CancelledTouchesEndAsCancelledAndTheirLiftIsNoRelease) {
    events.Handle(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    Input::Update();
    events.Handle(Finger(SDL_FINGERMOTION, 7001, 0.6f, 0.5f));
    // The move before this has not been through an Update yet. The next one must show one
    // cancelled touch, neither the move nor, after the lift below, a release.
    events.CancelTouches();
    events.Handle(Finger(SDL_FINGERUP, 7001, 0.6f, 0.5f));
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::Update();
    EXPECT_EQ(Input::touchCount(), 0);
    events.CancelTouches();  // nothing held: nothing happens
    events.Handle(Finger(SDL_FINGERDOWN, 8002, 0.5f, 0.5f));
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(SdlEventsTest, FocusPausesAndResumesAndClosingEndsTheRun) {
    int pauses = 0;
    auto c = Application::onPause.Connect([&](bool) { ++pauses; });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.Handle(e);
    EXPECT_TRUE(Application::IsPaused());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events.Handle(e);
    EXPECT_FALSE(Application::IsPaused());
    // One call for the loss of focus and one for its return.
    EXPECT_EQ(pauses, 2);

    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_TRUE(events.Handle(e));
    // Taking the flag also clears it, so one resize is reported to one caller, once.
    EXPECT_TRUE(events.TakeWindowChanged());
    EXPECT_FALSE(events.TakeWindowChanged());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False from Handle tells the caller to stop; quitting and closing the window both give it.
    EXPECT_FALSE(events.Handle(quit));
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(events.Handle(e));
}

}  // namespace
}  // namespace engine
