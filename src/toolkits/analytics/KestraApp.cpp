/*
 * Starts the Android library from a scene object and turns its text report into one event.
 * Initialize creates the object, Awake records it as the instance, Start calls SDKInitialize, and
 * the library's answer comes back through OnInitialize. A refused start and a received report both
 * end in OnInitializeListener. Listeners, the logout switch and the test devices therefore have to
 * be set before Start runs.
 */
#include "src/toolkits/analytics/KestraApp.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/kestra/GameLink.h"

namespace Kestra::SDK {

using engine::Log;

engine::Event<std::optional<KestraError>>& KestraApp::OnInitializeListener() {
    static engine::Event<std::optional<KestraError>> listener;
    return listener;
}

void KestraApp::Initialize() {
    Log::Info("KestraApp Initialize...");
    // Awake fills _instance, so a call made while that object lives creates no second one.
    if (_instance) return;
    auto* object = engine::GameObject::Create("[KestraSDK]");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<KestraApp>();
}

void KestraApp::Awake() {
    _instance = this;
}

void KestraApp::Start() {
    SDKInitialize();
}

void KestraApp::SDKInitialize() {
    auto* app = kestralib::gamelink::SDKKestraApp::Find();
    bool accepted = false;
    if (app) {
        // The receiver may outlive this component; the weak reference then gives null and the
        // report is dropped instead of reaching a destroyed object.
        engine::WeakRef<KestraApp> self(this);
        kestralib::gamelink::SDKKestraApp::SetStartReceiver([self](std::string text) {
            if (auto* me = self.get()) me->OnInitialize(text);
        });
        // The receiver and both settings are handed over before Initialize, so they are in place
        // when the library starts.
        app->SetLogout(_enable_logout);
        if (_devices_dids && !_devices_dids->empty()) app->SetTestDevices(*_devices_dids);
        accepted = app->Initialize();
    }
    if (accepted) {
        _class = app;
        return;
    }
    Log::Warning("KestraApp SDKInitialize failed.");
    OnInitializeListener().Invoke(KestraError{"SDKInitialize failed"});
}

void KestraApp::OnInitialize(const std::string& text) {
    // A start that went well reports nothing; an empty line would say nothing either.
    if (!text.empty()) Log::Info(text);
    std::string message;
    if (!text.empty()) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so takes the error branch.
        const auto report = nlohmann::json::parse(text, nullptr, false);
        if (report.is_object()) {
            // {"message":"no network"} raises that text as the error and {"message":5} raises "5",
            // while {} or an empty message counts as success.
            if (auto it = report.find("message"); it != report.end())
                message = it->is_string() ? it->get<std::string>() : it->dump();
        } else {
            // A report we cannot read is no proof of a start.
            Log::Error("[Kestra] unreadable start report: " + text);
            message = text;
        }
    }
    if (!message.empty())
        OnInitializeListener().Invoke(KestraError{message});
    else
        OnInitializeListener().Invoke(std::nullopt);
}

void KestraApp::ResetStatics() {
    _instance.reset();
    _enable_logout = false;
    _devices_dids.reset();
    OnInitializeListener().Clear();
}

}  // namespace Kestra::SDK

TILEVO_REGISTER_RESET(Kestra::SDK::KestraApp);
