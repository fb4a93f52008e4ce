/*
 * Appends timestamped lines to a text log, tagged "log" or "non-fatal" by the public method that
 * was called. A switch, on by default and after a reset, decides whether anything is written.
 */
#include "sdk/appservices/analytics/Crashlytics.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/StaticResets.h"
#include "engine/platform/Paths.h"

namespace appservices {

namespace {

bool crashCollectionEnabled = true;

void Append(std::string_view kind, std::string_view message) {
    if (!crashCollectionEnabled) return;
    const auto path = Crashlytics::FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Opened and closed for each message, so the text is handed to the system before Append
    // returns. If the file cannot be opened, the output is lost without an exception.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Rounded down to milliseconds, which limits the fraction printed with the seconds.
    const auto now =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    out << fmt::format("{:%Y-%m-%dT%H:%M:%S}Z {} {}\n", now, kind, message);
}

}  // namespace

std::filesystem::path Crashlytics::FilePath() {
    return engine::Paths::PersistentDataPath() / "crashreport.log";
}

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    crashCollectionEnabled = enabled;
}

void Crashlytics::Log(std::string_view message) {
    Append("log", message);
}

void Crashlytics::LogException(std::string_view message) {
    Append("non-fatal", message);
}

void Crashlytics::ResetStatics() {
    crashCollectionEnabled = true;
}

}  // namespace appservices

TILEVO_REGISTER_RESET(appservices::Crashlytics);
