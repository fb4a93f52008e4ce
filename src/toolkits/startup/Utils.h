#pragma once

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

namespace Vantor::Toolkits {

// What Utils::WaitTimeout raises when the time runs out first.
class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out.") {}
};

// Calls into the device that the services need, and a few general helpers. On the desktop the
// locale comes from the environment (engine::Locale), the vendor's pre-install class does not
// exist, no other apps are known, and a toast is drawn in the game.
class Utils {
public:
    static std::string GetCountry();
    // Also logged as "systemLanguage:" + the value, at error level as the phone build does.
    static std::string GetLanguage();
    static std::string GetDefaultCountry();

    static bool IsPreinstalledPAIPackage();
    static bool IsPreinstalledPackage();
    static bool IsAabPackage();
    static bool IsPlayServicesAvailable() { return true; }
    // "GooglePlay", "Preinstalled", "PreinstalledPAI" or "GetApps".
    static std::string GetPackageChannel();
    static bool CheckHaveApp(const std::string& packageName);

    static void ShowToast(const std::string& text);

    // "MM:SS" with minutes = seconds / 60; minutes beyond 99 keep their digits.
    static std::string ToFormatTime(int seconds);

    // The task's result, or its error, when it ends within the time; TimeoutError otherwise.
    template <class T, class Rep, class Period>
    static T WaitTimeout(std::future<T>& task, std::chrono::duration<Rep, Period> timeout) {
        if (task.wait_for(timeout) != std::future_status::ready) throw TimeoutError();
        return task.get();
    }
};

}  // namespace Vantor::Toolkits
