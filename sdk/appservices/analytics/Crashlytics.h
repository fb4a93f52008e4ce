#pragma once

#include <filesystem>
#include <string_view>

namespace appservices {

// The suite's crash-report log. The desktop stand-in appends to "crashreport.log" beside the
// analytics journal, one line per message with its UTC time.
class Crashlytics {
public:
    static std::filesystem::path FilePath();
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static void Log(std::string_view message);
    // A non-fatal error report.
    static void LogException(std::string_view message);
    static void ResetStatics();
};

}  // namespace appservices
