/*
 * Answers questions about the device and the package for the start-up code, and shows toasts.
 * Country and language come from the engine's locale, while the vendor checks go through
 * AskVendor, which logs the request and answers false. GetPackageChannel combines the package
 * checks into one channel name.
 */
#include "src/toolkits/startup/Utils.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Toast.h"
#include "src/toolkits/startup/SDKConst.h"

namespace Vantor::Toolkits {

namespace {

constexpr const char* kVendorInitClass = "miui.os.MiuiInit";

// The vendor's class exists only on that vendor's devices; elsewhere the lookup fails, which
// is logged and answers false.
bool AskVendor(const char* method) {
    engine::Log::Warning(fmt::format("[Utils] {0}.{1}({2}): class {0} not found", kVendorInitClass,
                                     method, SDKConst::PackageName()));
    return false;
}

}  // namespace

std::string Utils::GetCountry() {
    return engine::Locale::Country();
}

std::string Utils::GetLanguage() {
    std::string language = engine::Locale::Language();
    engine::Log::Error("systemLanguage:" + language);
    return language;
}

// Reads the same locale value as GetCountry, so the two agree here.
std::string Utils::GetDefaultCountry() {
    return engine::Locale::Country();
}

bool Utils::IsPreinstalledPAIPackage() {
    return AskVendor("isPreinstalledPAIPackage");
}

bool Utils::IsPreinstalledPackage() {
    return AskVendor("isPreinstalledPackage");
}

bool Utils::IsAabPackage() {
    const std::string name = engine::Paths::AssetsPath().filename().stem().string();
    engine::Log::Info(name);
    return name.ends_with(".aab");
}

std::string Utils::GetPackageChannel() {
    // The first match wins, so the order is the priority. Both vendor checks answer false here,
    // which leaves "GooglePlay" or "GetApps" as the result.
    if (IsAabPackage()) return "GooglePlay";
    if (IsPreinstalledPackage()) return "Preinstalled";
    if (IsPreinstalledPAIPackage()) return "PreinstalledPAI";
    return "GetApps";
}

bool Utils::CheckHaveApp(const std::string& /*packageName*/) {
    // A desktop has no package manager listing other apps.
    return false;
}

void Utils::ShowToast(const std::string& text) {
    engine::Toast::Show(text);
}

std::string Utils::ToFormatTime(int seconds) {
    // Minutes are not carried into hours: 125 gives "02:05", 3600 gives "60:00" and 6000 gives
    // "100:00".
    return fmt::format("{0:02}:{1:02}", seconds / 60, seconds % 60);
}

}  // namespace Vantor::Toolkits
