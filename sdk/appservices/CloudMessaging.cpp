/*
 * Receives messages on the desktop and hands out a token, with one shared state holding the two
 * handlers and the token. Subscribing to messages starts a watcher object whose Update polls the
 * inbox folder. A file found there is checked, deleted and passed to the message handler, or set
 * aside when it does not parse as a message. Token answers are posted to the main thread's queue.
 */
#include "sdk/appservices/CloudMessaging.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace AppServices {

namespace {

constexpr const char* kTag = "[CloudMessaging]";

struct MessagingState {
    std::function<void(const TokenReceivedEventArgs&)> onToken;
    std::function<void(const MessageReceivedEventArgs&)> onMessage;
    std::string token;
};

// Function-local, so the state is built on first use whatever the order in which files initialize
// their statics.
MessagingState& Messaging() {
    static MessagingState state;
    return state;
}

// Looks at the inbox once a second of real time while the game runs.
class InboxWatcher : public engine::Component {
protected:
    void Update() override {
        const double now = engine::Time::realtimeSinceStartup();
        // Measured from the last poll, so a long frame leads to one late poll and not to several
        // catching up.
        if (now - last_ < CloudMessaging::kInboxSeconds) return;
        last_ = now;
        CloudMessaging::PollInbox();
    }

private:
    // One interval in the past, so the first Update polls at once: at time 0, 0 - (-1) is 1, which
    // is not below 1.
    double last_ = -CloudMessaging::kInboxSeconds;
};

// Looks the object up by name first, so repeated subscriptions share one watcher; it outlives
// scene loads.
void EnsureWatcher() {
    constexpr const char* kName = "[CloudMessagingInbox]";
    if (engine::GameObject::FindActive(kName)) return;
    auto* object = engine::GameObject::Create(kName);
    engine::DontDestroyOnLoad(object);
    object->AddComponent<InboxWatcher>();
}

// Made on first request and kept in memory only, so a reset or a new run yields another one:
// "desktop-" plus 16 random hex digits, 24 characters in all.
const std::string& Token() {
    if (Messaging().token.empty()) {
        auto& random = engine::Random::Shared();
        Messaging().token = "desktop-";
        for (int i = 0; i < 16; ++i) Messaging().token += "0123456789abcdef"[random.Range(0, 16)];
    }
    return Messaging().token;
}

// A missing key and a null both give "", while a value of another type, such as 5, throws.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (!it->is_string()) throw std::invalid_argument(fmt::format("\"{0}\" is not a text", key));
    return it->get<std::string>();
}

void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    // A subfolder is enough to keep the file from being read again, because PollInbox does not
    // descend into folders.
    const auto rejected = CloudMessaging::InboxPath() / "rejected";
    std::error_code ec;
    std::filesystem::create_directories(rejected, ec);
    std::filesystem::rename(file, rejected / file.filename(), ec);
    engine::Log::Warning(fmt::format("{0} {1} moved to inbox/rejected: {2}", kTag,
                                     file.filename().string(), reason));
}

}  // namespace

// Replaces the earlier handler. The posted call looks the handler up when it runs, so a reset in
// between leaves nothing to call.
void CloudMessaging::TokenReceived(std::function<void(const TokenReceivedEventArgs&)> handler) {
    Messaging().onToken = std::move(handler);
    engine::MainThread::Post([] {
        if (Messaging().onToken) Messaging().onToken({Token()});
    });
}

void CloudMessaging::MessageReceived(std::function<void(const MessageReceivedEventArgs&)> handler) {
    Messaging().onMessage = std::move(handler);
    EnsureWatcher();
}

void CloudMessaging::GetTokenAsync(
    std::function<void(const std::string&, const std::string&)> done) {
    engine::MainThread::Post([done = std::move(done)] {
        if (done) done(Token(), "");
    });
}

// Only the types are checked: {} is a valid message with empty texts and no notification, and
// unknown keys are ignored.
FirebaseMessage CloudMessaging::Parse(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    FirebaseMessage message{Text(j, "from"), Text(j, "messageId"), std::nullopt};
    if (auto it = j.find("notification"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::invalid_argument("\"notification\" is not an object");
        message.Notification = FirebaseNotification{Text(*it, "title"), Text(*it, "body"),
                                                    Text(*it, "tag"), Text(*it, "clickAction")};
    }
    return message;
}

bool CloudMessaging::IsListening() {
    return static_cast<bool>(Messaging().onMessage);
}

// True means the message was well formed, even if no handler is set. The handler runs outside the
// try, so its exceptions reach the caller.
bool CloudMessaging::Deliver(const nlohmann::json& json) {
    FirebaseMessage message;
    try {
        message = Parse(json);
    } catch (const std::exception& e) {
        engine::Log::Warning(fmt::format("{0} message ignored: {1}", kTag, e.what()));
        return false;
    }
    if (Messaging().onMessage) Messaging().onMessage({std::move(message)});
    return true;
}

std::filesystem::path CloudMessaging::InboxPath() {
    return engine::Paths::PersistentDataPath() / "inbox";
}

void CloudMessaging::PollInbox() {
    std::error_code ec;
    // Paths are collected before any file is touched, since changing a folder while iterating it
    // may or may not show in the iteration. A missing inbox only sets ec and leaves the list
    // empty.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(InboxPath(), ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Names compare as text, so "10.json" is delivered before "9.json".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        nlohmann::json json;
        try {
            auto text = engine::JsonFile::ReadText(file, engine::JsonFile::kRemoteMaxBytes);
            if (!text) continue;  // taken away meanwhile
            json = engine::JsonFile::Parse(*text, engine::JsonFile::kRemoteMaxBytes);
            // The result is dropped: this call only makes a malformed message throw here, while
            // its file still exists and can be moved aside.
            Parse(json);
        } catch (const std::exception& e) {
            MoveAside(file, e.what());
            continue;
        }
        // Removed before delivery, so a handler that throws or polls again does not meet the same
        // file twice.
        std::filesystem::remove(file, ec);
        Deliver(json);
    }
}

void CloudMessaging::ResetStatics() {
    Messaging() = MessagingState{};
}

}  // namespace AppServices

TILEVO_REGISTER_RESET(AppServices::CloudMessaging);
