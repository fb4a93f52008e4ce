/*
 * Links the cloud-messaging service to local notifications. Initialize registers the two static
 * handlers; a message that then arrives is logged and, if it has a notification part, its title
 * and body go to NotificationMgr. GetToken is independent of the handlers and asks the service on
 * request.
 */
#include "src/cloud/FirebaseMessage.h"

#include "engine/core/Log.h"
#include "src/notifications/NotificationMgr.h"

namespace Vantor::Toolkits {

using engine::Log;

void FirebaseMessage::Initialize() {
    Log::Info("FirebaseMessage Initialize...");
    AppServices::CloudMessaging::TokenReceived(&FirebaseMessage::OnTokenReceived);
    AppServices::CloudMessaging::MessageReceived(&FirebaseMessage::OnMessageReceived);
}

void FirebaseMessage::OnTokenReceived(const AppServices::TokenReceivedEventArgs& token) {
    Log::Info("Received Registration Token: " + token.Token);
}

void FirebaseMessage::OnMessageReceived(const AppServices::MessageReceivedEventArgs& e) {
    Log::Info("From: " + e.Message.From);
    Log::Info("Message ID: " + e.Message.MessageId);
    // A message without a notification part ends here, with only its sender and id logged.
    if (!e.Message.Notification) return;
    const auto& n = *e.Message.Notification;
    Log::Info("Title:" + n.Title + " Body:" + n.Body + " Tag:" + n.Tag +
              " ClickAction:" + n.ClickAction);
    NotificationMgr::TextNotification(n.Title, n.Body);
}

void FirebaseMessage::GetToken(std::function<void(const std::string&)> done) {
    AppServices::CloudMessaging::GetTokenAsync(
        [done = std::move(done)](const std::string& token, const std::string& error) {
            if (!error.empty()) Log::Error(error);
            // The callback learns of a failure only through the empty string; it may itself be
            // empty, and then an error is just logged.
            if (done) done(error.empty() ? token : "");
        });
}

}  // namespace Vantor::Toolkits
