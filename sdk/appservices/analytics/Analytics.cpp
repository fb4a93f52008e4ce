/*
 * Turns events and user properties into journal records under one sink name. Both kinds of record
 * pass the same collection switch, which is on at start and after a reset. Event parameters are
 * converted one by one, each tagged with its type, before the event is written.
 */
#include "sdk/appservices/analytics/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"

namespace appservices {

using analyticsjournal::AnalyticsJournal;

namespace {

constexpr const char* kSink = "appservices";
// While this is off, calls are dropped and not queued, so turning it on again brings nothing back.
bool collectionEnabled = true;

// The variant's current type picks the tag: a parameter "score" holding the integer 5 is passed on
// as "score", "long", 5. The visitor only borrows the name, which p keeps alive during the visit.
nlohmann::ordered_json ToJournal(const Parameter& p) {
    struct Visitor {
        const std::string& name;
        nlohmann::ordered_json operator()(int64_t v) const {
            return AnalyticsJournal::Parameter(name, "long", v);
        }
        nlohmann::ordered_json operator()(double v) const {
            return AnalyticsJournal::Parameter(name, "double", v);
        }
        nlohmann::ordered_json operator()(const std::string& v) const {
            return AnalyticsJournal::Parameter(name, "string", v);
        }
    };
    return std::visit(Visitor{p.name}, p.value);
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!collectionEnabled) return;
    AnalyticsJournal::Write(kSink, {{"kind", "user_property"}, {"name", name}, {"value", value}});
}

void Analytics::LogEvent(std::string_view name) {
    // The empty list selects the other overload, so an event without parameters still gets an
    // empty "parameters" array.
    LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!collectionEnabled) return;
    auto list = nlohmann::ordered_json::array();
    for (const auto& p : parameters) list.push_back(ToJournal(p));
    AnalyticsJournal::Write(kSink, {{"kind", "event"}, {"name", name}, {"parameters", list}});
}

void Analytics::ResetStatics() {
    collectionEnabled = true;
}

}  // namespace appservices

TILEVO_REGISTER_RESET(appservices::Analytics);
