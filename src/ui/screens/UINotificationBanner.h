#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/notifications/Notifications.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tile::UI {

// While the window runs, a notification that falls due slides in from the top of the screen
// for a few seconds, the way a phone shows one over a running app. Notifications that were
// already due when the banner was installed were missed, not shown late. It takes no clicks.
class UINotificationBanner : public engine::Component {
public:
    static constexpr const char* kObjectName = "[NotificationBanner]";
    static constexpr double kPollSeconds = 1.0;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kShowSeconds = 4.0f;

    // Creates the overlay (kept across scenes) once.
    static UINotificationBanner* Install();
    static UINotificationBanner* instance() { return _instance; }

    bool IsShowing() const;
    const std::string& title() const;
    const std::string& content() const;

    ~UINotificationBanner() override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine IE_Show();

    engine::GameObject* _panel = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _content = nullptr;
    std::deque<vantor::notifications::Entry> _waiting;
    double _lastPoll = 0;
    bool _presenting = false;
    static inline UINotificationBanner* _instance = nullptr;
};

}  // namespace Tile::UI
