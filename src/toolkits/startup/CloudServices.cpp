/*
 * Stores functions in the analytics and notification classes, which call them later; the
 * assignments themselves start no service, so this must run before analytics starts.
 */
#include "src/toolkits/startup/CloudServices.h"

#include <chrono>

#include "sdk/notifications/Notifications.h"
#include "src/cloud/FirebaseMessage.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/media/AndroidHelper.h"
#include "src/notifications/NotificationMgr.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

void ConnectCloudServices() {
    GameAnalytics::startRemoteConfig = &FirebaseRemoteConfig::Initialize;
    GameAnalytics::startCloudMessaging = &FirebaseMessage::Initialize;
    GameAnalytics::SetOpenedFromPushCheck(&NotificationMgr::CheckFromPush);
    vantor::notifications::Notifications::SetClock(
        [] { return std::chrono::floor<std::chrono::seconds>(AnalyticsClock::Now()); });
    vantor::notifications::Notifications::SetToastSink(&FrameWork::AndroidHelper::ShowToast);
}

}  // namespace Vantor::Toolkits
