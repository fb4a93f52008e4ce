#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// One finger during one frame. Positions are screen pixels from the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 rawPosition;    // where the finger first touched
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Touches and the mouse, frame by frame. The host feeds raw events as they arrive; at the start
// of each frame they become touches with phases. One finger changes phase at most once per
// frame, so a touch that goes down and up between two frames is still seen as Began, then
// Ended. Without real touches, the left mouse button acts as touch 0.
class Input {
public:
    // Raw events from the host (screen pixels from the bottom-left).
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedMouseScroll(Vector2 delta);
    static void FeedDeviceOrientation(DeviceOrientation orientation);

    // This frame's state.
    static int touchCount() { return static_cast<int>(touches_.size()); }
    // A copy of touch i; an index out of range answers a default touch and logs a warning.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }
    static bool touchSupported() { return true; }

    static Vector2 mousePosition() { return mousePosition_; }
    static Vector2 mouseScrollDelta() { return scrollDelta_; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static DeviceOrientation deviceOrientation() { return deviceOrientation_; }

    // Turns the queued events into this frame's touches. The frame's input stage once
    // Install() ran; tests may call it directly.
    static void Update();
    // Makes Update the frame's input stage (Runtime::Stage::Input).
    static void Install();
    static void ResetStatics();

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind;
        int fingerId;
        Vector2 position;
    };
    static void Queue(RawKind kind, int fingerId, Vector2 position);
    static void Apply(const RawEvent& e, std::vector<Touch>::iterator touch);

    static constexpr int kMouseButtons = 3;
    static constexpr int kMouseFinger = 0;

    static inline std::vector<RawEvent> queue_;
    static inline std::vector<RawEvent> work_;
    static inline std::vector<Touch> touches_;
    static inline Vector2 mousePosition_;
    static inline Vector2 scrollDelta_;
    static inline Vector2 pendingScroll_;
    static inline bool mouseHeld_[kMouseButtons] = {};
    static inline bool mouseDown_[kMouseButtons] = {};
    static inline bool mouseUp_[kMouseButtons] = {};
    static inline bool pendingDown_[kMouseButtons] = {};
    static inline bool pendingUp_[kMouseButtons] = {};
    static inline bool realTouchesSeen_ = false;
    static inline DeviceOrientation deviceOrientation_ = DeviceOrientation::Portrait;
};

}  // namespace engine
