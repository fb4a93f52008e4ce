#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace AppServices {

struct FirebaseNotification {
    std::string Title;
    std::string Body;
    std::string Tag;
    std::string ClickAction;
};

struct FirebaseMessage {
    std::string From;
    std::string MessageId;
    std::optional<FirebaseNotification> Notification;
};

struct MessageReceivedEventArgs {
    FirebaseMessage Message;
};

struct TokenReceivedEventArgs {
    std::string Token;
};

// The cloud-messaging service of the app-services suite. On the desktop a message arrives as a
// JSON file dropped into "inbox/" in the data folder while the game runs (looked at once a
// second of real time), or is handed in directly:
//   {"from": "...", "messageId": "...",
//    "notification": {"title": "...", "body": "...", "tag": "...", "clickAction": "..."}}
// A file that is no such message is moved to "inbox/rejected/" with a log line.
class CloudMessaging {
public:
    static constexpr double kInboxSeconds = 1.0;

    static void TokenReceived(std::function<void(const TokenReceivedEventArgs&)> handler);
    static void MessageReceived(std::function<void(const MessageReceivedEventArgs&)> handler);
    // token, or an error text
    static void GetTokenAsync(std::function<void(const std::string&, const std::string&)> done);

    // Throws std::invalid_argument naming what is wrong.
    static FirebaseMessage Parse(const nlohmann::json& message);
    // Whether a message handler has subscribed.
    static bool IsListening();
    // Delivers one message to the subscribed handler; false with a log line when it is none.
    static bool Deliver(const nlohmann::json& message);
    // Delivers every message file in the inbox, oldest name first.
    static void PollInbox();
    static std::filesystem::path InboxPath();

    static void ResetStatics();
};

}  // namespace AppServices
