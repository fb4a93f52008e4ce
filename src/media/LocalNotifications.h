#pragma once

namespace Tile {

// The two daily reminders, scheduled again with the same ids at every home-screen start.
class LocalNotifications {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kSecondId = 102;

    // Two different rows of TbNotification: the first at 11:00, the second at 19:00, of today
    // before noon and of tomorrow from noon on (local time). Nothing when the remote switch
    // "native_notification" is off.
    static void RegisterPush();
};

}  // namespace Tile
