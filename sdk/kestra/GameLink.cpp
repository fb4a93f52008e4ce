/*
 * Records the calls a game makes to the kestra library in the analytics journal instead of sending
 * them anywhere. Callers get the app or the analytics object through Find, which consults the
 * simulator settings on each call and hands out a process-wide instance or nullptr. Logout and
 * test devices are only stored until Initialize writes them out, so they must be set before it.
 * The start report then travels through the main-thread queue to a receiver kept apart from the
 * app object.
 */
#include "sdk/kestra/GameLink.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/StaticResets.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"

namespace kestralib::gamelink {

using analyticsjournal::AnalyticsJournal;
using analyticsjournal::AnalyticsSimulator;

namespace {

constexpr const char* kSink = "kestra";

std::function<void(std::string)>& StartReceiver() {
    static std::function<void(std::string)> receiver;
    return receiver;
}

}  // namespace

SDKKestraApp& SDKKestraApp::App() {
    static SDKKestraApp app;
    return app;
}

SDKKestraApp* SDKKestraApp::Find() {
    return AnalyticsSimulator::Settings().makerLibraryAvailable ? &App() : nullptr;
}

void SDKKestraApp::SetLogout(bool enable) {
    logout_ = enable;
}

void SDKKestraApp::SetTestDevices(const std::vector<std::string>& deviceIds) {
    testDevices_ = deviceIds;
}

// The report is copied now, so later changes to the simulator settings do not alter it. The
// receiver is looked up only when the posted task runs: one set after this call but before the
// task still gets the report, and with none set the report is dropped.
bool SDKKestraApp::Initialize() {
    AnalyticsJournal::Write(kSink, {{"kind", "start"},
                                    {"name", "Initialize"},
                                    {"logout", logout_},
                                    {"testDevices", testDevices_}});
    std::string report = AnalyticsSimulator::Settings().makerStartReport;
    engine::MainThread::Post([report = std::move(report)] {
        if (StartReceiver()) StartReceiver()(report);
    });
    return true;
}

void SDKKestraApp::SetStartReceiver(std::function<void(std::string)> receiver) {
    StartReceiver() = std::move(receiver);
}

void SDKKestraApp::ResetStatics() {
    StartReceiver() = nullptr;
    // Not through Find: a reset must not read the settings file of whatever data folder is
    // current before the run has chosen its own.
    App() = SDKKestraApp{};
}

void SDKKestraParameters::Put(std::string_view key, double value) {
    // Appends without looking for the key, so putting one key twice records two parameters, in
    // call order. A plain int argument is ambiguous between the double and int64_t overloads;
    // callers must pass the exact type.
    entries_.emplace_back(std::string(key), value);
}

void SDKKestraParameters::Put(std::string_view key, int64_t value) {
    entries_.emplace_back(std::string(key), value);
}

void SDKKestraParameters::Put(std::string_view key, std::string_view value) {
    entries_.emplace_back(std::string(key), std::string(value));
}

SDKKestraAnalytics* SDKKestraAnalytics::Find() {
    // Holds no state of its own, which is why ResetStatics leaves it alone.
    static SDKKestraAnalytics analytics;
    return AnalyticsSimulator::Settings().makerLibraryAvailable ? &analytics : nullptr;
}

void SDKKestraAnalytics::LogEvent(std::string_view name, const SDKKestraParameters& parameters) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& [key, value] : parameters.entries()) {
        // The variant's type picks the journal's type label: a value put as int64_t 3 is recorded
        // as "long", one put as 3.0 as "double".
        if (auto* d = std::get_if<double>(&value))
            list.push_back(AnalyticsJournal::Parameter(key, "double", *d));
        else if (auto* i = std::get_if<int64_t>(&value))
            list.push_back(AnalyticsJournal::Parameter(key, "long", *i));
        else
            list.push_back(
                AnalyticsJournal::Parameter(key, "string", std::get<std::string>(value)));
    }
    AnalyticsJournal::Write(kSink, {{"kind", "event"}, {"name", name}, {"parameters", list}});
}

void SDKKestraAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    AnalyticsJournal::Write(kSink, {{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace kestralib::gamelink

TILEVO_REGISTER_RESET(kestralib::gamelink::SDKKestraApp);
