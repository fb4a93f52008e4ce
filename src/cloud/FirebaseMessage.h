#pragma once

#include <functional>
#include <string>

#include "sdk/appservices/CloudMessaging.h"

namespace Vantor::Toolkits {

// Listens for cloud messages; a message with a notification part becomes a local text
// notification.
class FirebaseMessage {
public:
    static void Initialize();
    static void OnTokenReceived(const AppServices::TokenReceivedEventArgs& token);
    static void OnMessageReceived(const AppServices::MessageReceivedEventArgs& message);
    // The registration token, or "" with the error logged.
    static void GetToken(std::function<void(const std::string&)> done);
};

}  // namespace Vantor::Toolkits
