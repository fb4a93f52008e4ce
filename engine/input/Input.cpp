/*
 * Turns raw host events into per-frame input state. The Feed functions queue touch events and set
 * pending flags for buttons, scroll and back; Update, once per frame, ages the existing touches,
 * applies what each finger may do this frame and puts the rest back in the queue. Pending flags
 * are then published and cleared, so a press, scroll or back lasts one frame. All state is static
 * and has no lock, so feeding and updating must not overlap.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"

namespace engine {

void Input::Queue(RawKind kind, int fingerId, Vector2 position) {
    queue_.push_back({kind, fingerId, position});
}

void Input::FeedTouchDown(int fingerId, Vector2 position) {
    // Stays set until ResetStatics: from here on the mouse queues no touch events, so it cannot
    // mix with a real finger 0, the id it borrows.
    realTouchesSeen_ = true;
    Queue(RawKind::Down, fingerId, position);
}

void Input::FeedTouchMove(int fingerId, Vector2 position) {
    realTouchesSeen_ = true;
    Queue(RawKind::Move, fingerId, position);
}

void Input::FeedTouchUp(int fingerId, Vector2 position) {
    realTouchesSeen_ = true;
    Queue(RawKind::Up, fingerId, position);
}

void Input::FeedTouchCancel(int fingerId) {
    // The position is a placeholder; Apply leaves a cancelled touch where it was.
    Queue(RawKind::Cancel, fingerId, {});
}

void Input::FeedMouseMove(Vector2 position) {
    mousePosition_ = position;
    if (mouseHeld_[0] && !realTouchesSeen_) Queue(RawKind::Move, kMouseFinger, position);
}

void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    mousePosition_ = position;
    // Other buttons are dropped, though their position has already been taken.
    if (button < 0 || button >= kMouseButtons) return;
    (down ? pendingDown_ : pendingUp_)[button] = true;
    // Held state follows the raw events so moves between them are routed correctly.
    mouseHeld_[button] = down;
    // Button 0 alone stands in for a finger.
    if (button == 0 && !realTouchesSeen_)
        Queue(down ? RawKind::Down : RawKind::Up, kMouseFinger, position);
}

void Input::FeedMouseScroll(Vector2 delta) {
    pendingScroll_ += delta;
}

void Input::FeedDeviceOrientation(DeviceOrientation orientation) {
    deviceOrientation_ = orientation;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Warning(
            fmt::format("[Input] GetTouch({}) out of range, touchCount {}", index, touchCount()));
        return {};
    }
    return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    // A button released this frame still counts as held, so a click that fits between two updates
    // reads as down, held and up in the same frame.
    return button >= 0 && button < kMouseButtons && (mouseHeld_[button] || mouseUp_[button]);
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && mouseDown_[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && mouseUp_[button];
}

void Input::Update() {
    // Touches that ended last frame are gone; the rest start the frame without movement.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Events held back last frame are at the front of the queue, before newer ones. A finger
    // changes phase once per frame; its later events wait in the queue for the next frame.
    work_.clear();
    // The swap leaves queue_ empty to collect the events held back below, and both vectors keep
    // their capacity from frame to frame.
    work_.swap(queue_);
    auto find = [](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    for (const RawEvent& e : work_) {
        // Once one event of a finger waits, its later ones must wait behind it, or they would
        // overtake it. Down, Move and Up fed together give Began in the first frame, with the
        // other two held back; in the second, Move makes it Moved and Up makes it Ended.
        bool waiting = std::any_of(queue_.begin(), queue_.end(),
                                   [&](const RawEvent& d) { return d.fingerId == e.fingerId; });
        auto it = find(e.fingerId);
        if (!waiting && it != touches_.end()) {
            // A move after the press waits too: the Began touch must keep the press point,
            // which is what a hit test on Began reads.
            waiting = it->phase == TouchPhase::Began || it->phase == TouchPhase::Ended ||
                      it->phase == TouchPhase::Canceled;
        }
        if (waiting) {
            queue_.push_back(e);
            continue;
        }
        Apply(e, it);
    }
    work_.clear();

    for (int b = 0; b < kMouseButtons; ++b) {
        mouseDown_[b] = pendingDown_[b];
        mouseUp_[b] = pendingUp_[b];
        pendingDown_[b] = pendingUp_[b] = false;
    }
    scrollDelta_ = pendingScroll_;
    pendingScroll_ = {};
    backDown_ = pendingBack_;
    pendingBack_ = false;
}

void Input::Apply(const RawEvent& e, std::vector<Touch>::iterator it) {
    switch (e.kind) {
        case RawKind::Down:
            if (it != touches_.end()) {
                Log::Warning(fmt::format("[Input] finger {} went down twice; its first touch ends",
                                         e.fingerId));
                // Ending the old touch and requeuing the press splits them over two frames: the
                // next Update erases the ended touch first, then finds no touch for the finger and
                // begins a new one.
                it->phase = TouchPhase::Ended;
                queue_.push_back(e);
                return;
            }
            touches_.push_back({e.fingerId, e.position, {}, e.position, TouchPhase::Began, 1});
            return;
        case RawKind::Move:
            if (it == touches_.end()) return;  // nothing to move
            // Moves within a frame add up: x going 10, 14, 20 gives a delta of 4 + 6 = 10.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return;
        case RawKind::Up:
            if (it == touches_.end()) return;
            // The release may lie away from the last move, so that final stretch counts as
            // movement too.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::Ended;
            return;
        case RawKind::Cancel:
            if (it != touches_.end()) it->phase = TouchPhase::Canceled;
            return;
    }
}

void Input::Install() {
    Runtime::SetStage(Runtime::Stage::Input, &Input::Update);
}

void Input::FeedBackButton() {
    pendingBack_ = true;
}

void Input::ResetStatics() {
    pendingBack_ = backDown_ = false;
    // Detaches Update from the frame, so Install must run again before queued events are
    // processed.
    Runtime::SetStage(Runtime::Stage::Input, nullptr);
    queue_.clear();
    work_.clear();
    touches_.clear();
    mousePosition_ = scrollDelta_ = pendingScroll_ = {};
    for (int b = 0; b < kMouseButtons; ++b)
        mouseHeld_[b] = mouseDown_[b] = mouseUp_[b] = pendingDown_[b] = pendingUp_[b] = false;
    realTouchesSeen_ = false;
    deviceOrientation_ = DeviceOrientation::Portrait;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Input);
