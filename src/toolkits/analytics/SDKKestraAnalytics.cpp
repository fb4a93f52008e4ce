/*
 * Passes events and user properties to the Android analytics class. The shorter LogEvent overloads
 * build a parameter set and call the full one, which fetches the handle, copies each parameter
 * through Put and sends the event. All calls share one cached class handle; while it cannot be
 * found, the call is dropped with a warning and not kept for later.
 */
#include "src/toolkits/analytics/SDKKestraAnalytics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/kestra/GameLink.h"

namespace Kestra::SDK {

namespace {

namespace gamelink = kestralib::gamelink;

// Null means not found so far, so a failed lookup is tried again on the next call.
gamelink::SDKKestraAnalytics* classHandle = nullptr;

// The class handle, looked up on first use and kept once found.
gamelink::SDKKestraAnalytics* Handle() {
    if (!classHandle) classHandle = gamelink::SDKKestraAnalytics::Find();
    return classHandle;
}

// Narrow numbers are widened to the two number types passed on: an int32 7 goes out as an int64 7,
// and a float as a double of the same value. Whatever is neither a float, double, int32 nor int64
// goes out as its text.
void Put(gamelink::SDKKestraParameters& out, const std::string& key, const AnalyticsArg& value) {
    const auto& v = value.value();
    if (auto* f = std::get_if<float>(&v))
        out.Put(key, double{*f});
    else if (auto* d = std::get_if<double>(&v))
        out.Put(key, *d);
    else if (auto* i = std::get_if<int32_t>(&v))
        out.Put(key, int64_t{*i});
    else if (auto* l = std::get_if<int64_t>(&v))
        out.Put(key, *l);
    else
        out.Put(key, std::string_view(value.ToText()));
}

}  // namespace

void SDKKestraAnalytics::LogEvent(std::string_view name) {
    // The explicit empty EventParams selects the full overload; leaving it out would make this
    // method call itself.
    LogEvent(name, EventParams{});
}

void SDKKestraAnalytics::LogEvent(std::string_view name, std::string_view key,
                                  const AnalyticsArg& value) {
    LogEvent(name, EventParams{{std::string(key), value}});
}

void SDKKestraAnalytics::LogEvent(std::string_view name, const EventParams& parameters) {
    auto* handle = Handle();
    if (!handle) {
        engine::Log::Warning("KestraApp SDKKestraAnalytics LogEvent failed (" + std::string(name) +
                             ").");
        return;
    }
    gamelink::SDKKestraParameters object;
    for (const auto& [key, value] : parameters) Put(object, key, value);
    handle->LogEvent(name, object);
}

void SDKKestraAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    auto* handle = Handle();
    if (!handle) {
        engine::Log::Warning("KestraApp SDKKestraAnalytics UserProperty failed (" +
                             std::string(name) + ").");
        return;
    }
    handle->SetUserProperty(name, value);
}

void SDKKestraAnalytics::ResetStatics() {
    // Forgets the handle without releasing it; the next call looks the class up again.
    classHandle = nullptr;
}

}  // namespace Kestra::SDK

TILEVO_REGISTER_RESET(Kestra::SDK::SDKKestraAnalytics);
