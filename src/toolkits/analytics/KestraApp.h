#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace kestralib::gamelink {
class SDKKestraApp;
}

namespace Kestra::SDK {

struct KestraError {
    std::string Message;
};

// The scene object through which the maker's Android library is started and reports back.
class KestraApp : public engine::Component {
public:
    static KestraApp* Instance() { return _instance.get(); }
    static void Initialize();
    static void EnableLogout(bool enable) { _enable_logout = enable; }
    static void SetDevices(std::vector<std::string> deviceIds) {
        _devices_dids = std::move(deviceIds);
    }
    // Raised with an error, or with none once the library reports a successful start.
    static engine::Event<std::optional<KestraError>>& OnInitializeListener();

    void SDKInitialize();
    // The library's start report: empty, or a JSON object whose "message" names a failure.
    void OnInitialize(const std::string& text);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    static inline engine::WeakRef<KestraApp> _instance;
    static inline bool _enable_logout = false;
    static inline std::optional<std::vector<std::string>> _devices_dids;

    kestralib::gamelink::SDKKestraApp* _class = nullptr;
};

}  // namespace Kestra::SDK
