#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Vantor::Toolkits {

struct AppSettings;

// Whether a device in that country waits for privacy consent: the settings switch it on and
// their list holds the upper-cased code. A code that is not two letters is in no list.
bool IsConsentCountry(const AppSettings& settings, std::string_view country);

// The app-wide services of the run, on the persistent object "[Dispatcher]": the device
// settings, the consent wait, runtime permissions and analytics at start-up, the play-minute
// counter, pause and resume for the ad policy, and the ad policy's start once the loading
// screen asks for it and the network is reachable. Other services host delayed actions on it.
class Dispatcher : public engine::Component {
public:
    static constexpr const char* kObjectName = "[Dispatcher]";
    static constexpr const char* kAcceptGdprRuleKey = "AcceptGdprRule";
    static constexpr const char* kGameMinutesKey = "GameMinutes";
    static constexpr double kMinuteSeconds = 60;

    static Dispatcher* Instance() { return _instance; }
    // Creates (or finds) the object, starts the work progress and the play-minute counter.
    static void Initialize();

    static AppSettings& appSettings();
    // Preference-backed; each set is stored at once.
    static int AcceptGdprRule();
    static void SetAcceptGdprRule(int v);
    static int GameMinutes();
    static void SetGameMinutes(int v);

    // The loading screen's request to start the ad policy.
    void TryInitAdManager();
    bool needInitAdManager() const { return _needInitAdManager; }

    // The work progress came to its end (every step ran).
    static bool workDone() { return _workDone; }

    static void ResetStatics();

    ~Dispatcher() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WorkProgress();
    engine::Routine GdprProgress();
    engine::Routine HandleGameTime();
    void OnApplicationPause(bool pause);
    static void SendDurationEvent(int minutes);

    bool _needInitAdManager = false;
    float _checkCdTime = 0;
    engine::Connection _pauseConnection;

    static inline Dispatcher* _instance = nullptr;
    static inline bool _isAppOnPause = false;
    static inline bool _workDone = false;
};

}  // namespace Vantor::Toolkits
