#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/notifications/Notifications.h"

namespace Vantor {

// The game's side of the app's notification class: each operation is one call of a named
// method with boxed arguments. Pictures are made local files first (copied from the assets or
// the configured picture source, or downloaded), in the cache folder of the data folder.
class NotificationMgr {
public:
    enum class NT_Type : int32_t {
        Text = 0,
        BigText = 1,
        BigPicture = 2,
        Custom = 3,
        iconText = 4
    };

    static constexpr double kDownloadTimeoutSeconds = 3;

    static void ShowToast(const std::string& text);
    static void TextNotification(const std::string& title, const std::string& content);
    static void BigTextNotification(const std::string& title, const std::string& content);
    static void BigPictureNotification(const std::string& title, const std::string& content,
                                       const std::string& bigPicture);
    static void CustomNotification(const std::string& bigPicture);
    static void SendNotification(NT_Type type, int id, const std::string& title,
                                 const std::string& content, const std::string& bigPicture,
                                 int64_t delaySec);
    static void CancelNotification(int notificationId);
    static void CancelAllNotification();

    // Whether the app was opened by tapping a notification: the launch intent's "push" extra.
    static bool CheckFromPush();

    // A bare name is taken from the picture source, a path or an address as it is; `done`
    // runs on the main thread once the picture is in the cache folder or has failed.
    static void PrepareImageAsync(const std::string& imgFile, std::function<void()> done);
    static void PrepareImageAsync(const std::string& sourceUrl, const std::string& destDir,
                                  const std::string& imgName, std::function<void()> done);
    static void PrepareAllImages(std::function<void()> done);

    static void ResetStatics();

private:
    static void Call(const std::string& method, std::vector<vantor::notifications::JavaArg> args);
    static std::string PicturePath(const std::string& bigPicture);
    static void PrepareFrom(std::shared_ptr<const std::vector<std::string>> names, size_t index,
                            std::function<void()> done);
};

}  // namespace Vantor
