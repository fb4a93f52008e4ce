/*
 * Keeps one consent component reachable across scenes and answers its calls with log lines and
 * flag changes. Awake registers the instance and the destructor takes it back.
 */
#include "src/toolkits/startup/GoogleUMP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace Vantor::Toolkits {

void GoogleUMP::Awake() {
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // autoInit is read only here, so changing it after Awake has no effect.
    if (autoInit) Init();
}

GoogleUMP::~GoogleUMP() {
    // A component replaced by a later one must leave the newer pointer alone.
    if (_instance == this) _instance = nullptr;
}

void GoogleUMP::Init() {
    engine::Log::Info("[GoogleUMP] Start...");
}

void GoogleUMP::ShowConsentForm(const std::string& /*scene*/,
                                const std::function<void()>& /*onObtained*/) {
    if (_needShow) _needShow = false;
}

void GoogleUMP::ShowPrivacyOptionsForm(const std::function<void()>& /*callback*/) {
    engine::Log::Info("[GoogleUMP] Showing privacy options form.");
}

void GoogleUMP::ResetInfo() {
    engine::Log::Info("[GoogleUMP] Reset.");
}

void GoogleUMP::ResetStatics() {
    // The event is static and outlives the component, so its subscribers have to be dropped
    // separately.
    onLoaded.Clear();
    _instance = nullptr;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::GoogleUMP);
