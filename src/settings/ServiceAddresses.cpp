/*
 * Builds the service addresses in two layers: the app settings supply the base, and the JSON text
 * of the data folder's file replaces single fields of it. Current does this once, on first call,
 * and keeps the result in a static slot until ResetStatics empties it. WithOverrides does the
 * merging without touching that slot or the disk. Failures are logged and leave the base values in
 * use, so a caller gets an address set either way.
 */
#include "src/settings/ServiceAddresses.h"

#include <exception>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "src/settings/AppSettings.h"

namespace Vantor::Toolkits {

namespace {

constexpr const char* kTag = "[Services]";

// The slot is a function-local static, created on first use, so it does not depend on the order in
// which other files' globals are set up.
std::unique_ptr<ServiceAddresses>& AddressesSlot() {
    static std::unique_ptr<ServiceAddresses> instance;
    return instance;
}

// Hosts are given without a trailing slash so the endpoint paths join cleanly.
std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

ServiceAddresses ServiceAddresses::WithOverrides(ServiceAddresses base,
                                                 std::string_view overrideText) {
    nlohmann::json j;
    try {
        j = engine::JsonFile::Parse(overrideText);
    } catch (const std::exception& e) {
        engine::Log::Error(
            fmt::format("{0} {1} unreadable, app settings kept: {2}", kTag, kFileName, e.what()));
        return base;
    }
    if (!j.is_object()) {
        engine::Log::Error(
            fmt::format("{0} {1} is not a JSON object, app settings kept", kTag, kFileName));
        return base;
    }
    // The pointers lead into the by-value base, so a match below writes straight into the result.
    // A further key needs only another row here.
    const std::pair<const char*, std::string*> fields[] = {
        {"stageHost", &base.stageHost},
        {"remoteConfig", &base.remoteConfig},
        {"notificationImages", &base.notificationImages}};
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string* target = nullptr;
        for (const auto& [name, field] : fields)
            if (it.key() == name) target = field;
        if (!target) {
            engine::Log::Warning(
                fmt::format("{0} {1}: unknown key \"{2}\" ignored", kTag, kFileName, it.key()));
        } else if (!it->is_string()) {
            engine::Log::Warning(fmt::format("{0} {1}: \"{2}\" is not a text, ignored: {3}", kTag,
                                             kFileName, it.key(), it->dump()));
        } else {
            *target = it->get<std::string>();
        }
    }
    base.stageHost = WithoutTrailingSlash(base.stageHost);
    // An empty host means not configured and passes without a warning. One that is no web address
    // is cleared and from then on counts as not configured.
    if (!base.stageHost.empty() && !engine::Http::IsWebAddress(base.stageHost)) {
        engine::Log::Warning(fmt::format(
            "{0} stageHost \"{1}\" is not an http or https address; reports stay queued", kTag,
            base.stageHost));
        base.stageHost.clear();
    }
    return base;
}

const ServiceAddresses& ServiceAddresses::Current() {
    auto& slot = AddressesSlot();
    if (slot) return *slot;
    const AppSettings& settings = AppSettings::Instance();
    ServiceAddresses base{settings.stageHost, settings.remoteConfigSource,
                          settings.notificationImageSource};
    const auto file = engine::Paths::PersistentDataPath() / kFileName;
    // An empty object overrides nothing, so with no file, or one that fails to read, WithOverrides
    // still trims and checks the settings' host.
    std::string text = "{}";
    try {
        if (auto stored = engine::JsonFile::ReadText(file)) {
            text = std::move(*stored);
            engine::Log::Info(fmt::format("{0} addresses from {1}", kTag, file.string()));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("{0} {1}; app settings kept", kTag, e.what()));
    }
    slot = std::make_unique<ServiceAddresses>(WithOverrides(std::move(base), text));
    return *slot;
}

void ServiceAddresses::ResetStatics() {
    // References handed out by Current dangle after this; the next Current call reads the settings
    // and the file again.
    AddressesSlot().reset();
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::ServiceAddresses);
