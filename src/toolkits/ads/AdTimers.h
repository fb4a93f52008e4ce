#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Vantor::Toolkits {

// The host of the ad policy's and the channels' delayed actions (scaled game time): a
// persistent object of its own that lives for the run, made on first use. The ad library sits
// below the start-up library, so it cannot reach the start-up object.
class AdTimers : public engine::Component {
public:
    static constexpr const char* kObjectName = "[AdTimers]";

    static void DelayDoAction(float seconds, std::function<void()> action);

    ~AdTimers() override;
    static void ResetStatics();

private:
    static AdTimers* Instance();
    static inline AdTimers* _instance = nullptr;
};

}  // namespace Vantor::Toolkits
