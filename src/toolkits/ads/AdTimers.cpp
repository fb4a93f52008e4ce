/*
 * Gives delayed actions a host component on a persistent object, which is created at the first
 * request and forgotten once it is destroyed.
 */
#include "src/toolkits/ads/AdTimers.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "src/framework/DelayEx.h"

namespace Vantor::Toolkits {

AdTimers* AdTimers::Instance() {
    if (_instance) return _instance;
    auto* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    _instance = go->AddComponent<AdTimers>();
    return _instance;
}

void AdTimers::DelayDoAction(float seconds, std::function<void()> action) {
    FrameWork::DelayEx::DelayDoAction(Instance(), seconds, std::move(action));
}

AdTimers::~AdTimers() {
    // Only the current host clears the pointer; destroying another instance must leave it alone.
    if (_instance == this) _instance = nullptr;
}

void AdTimers::ResetStatics() {
    _instance = nullptr;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AdTimers);
