#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantor::Toolkits {

// The consent component, placed in the loading scene and kept across scenes. This build has
// no consent SDK: nothing loads consent information, so onLoaded is never raised and needShow
// stays false unless set; showing the form only clears the request.
class GoogleUMP : public engine::Component {
public:
    static GoogleUMP* instance() { return _instance; }

    bool autoInit = true;
    bool reloadEnabled = true;
    bool updated = false;
    bool needShowPrivacyOptions = false;

    bool needShow() const { return _needShow; }
    void SetneedShow(bool v) { _needShow = v; }

    static inline engine::Event<> onLoaded;

    void Init();
    // Clears needShow; the callback is not invoked.
    void ShowConsentForm(const std::string& scene, const std::function<void()>& onObtained);
    static void ShowPrivacyOptionsForm(const std::function<void()>& callback);
    static void ResetInfo();

    static void ResetStatics();

    ~GoogleUMP() override;

protected:
    void Awake() override;

private:
    bool _needShow = false;
    static inline GoogleUMP* _instance = nullptr;
};

}  // namespace Vantor::Toolkits
