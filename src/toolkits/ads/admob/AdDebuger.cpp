/*
 * Puts the calling slot's class name in front of each message and passes it to the engine log, as
 * long as the static switch for that level is on.
 */
#include "src/toolkits/ads/admob/AdDebuger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace Vantor::Ad {

namespace {
std::string Line(const AdClass& source, std::string_view text) {
    return "[" + source.ClassName() + "] " + std::string(text);
}
}  // namespace

void AdDebuger::Log(const AdClass& source, std::string_view text) {
    if (logEnabled) engine::Log::Info(Line(source, text));
}

void AdDebuger::LogWarning(const AdClass& source, std::string_view text) {
    if (warningEnabled) engine::Log::Warning(Line(source, text));
}

void AdDebuger::LogError(const AdClass& source, std::string_view text) {
    if (errorEnabled) engine::Log::Error(Line(source, text));
}

// Restores the initial values from the class, so a switch turned off earlier does not outlive a
// static reset.
void AdDebuger::ResetStatics() {
    logEnabled = true;
    warningEnabled = true;
    errorEnabled = true;
}

}  // namespace Vantor::Ad

TILEVO_REGISTER_RESET(Vantor::Ad::AdDebuger);
