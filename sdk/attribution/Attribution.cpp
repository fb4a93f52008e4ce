/*
 * Writes the start, events and ad-revenue reports as journal records under one sink name.
 * Sdk::Start must come first, because it sets the flag that both tracking methods test. An Event
 * gathers its parameters and revenue beforehand, and TrackEvent copies them into a record, so
 * later changes to the Event do not reach the journal.
 */
#include "sdk/attribution/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"

namespace attribution {

using analyticsjournal::AnalyticsJournal;

namespace {

constexpr const char* kSink = "attribution";
bool started = false;

}  // namespace

void Event::AddCallbackParameter(std::string_view key, std::string_view value) {
    // Keys are not checked for duplicates: adding one twice keeps both entries, in the order
    // added.
    callbackParameters_.emplace_back(std::string(key), std::string(value));
}

// A second call replaces the first amount and currency.
void Event::SetRevenue(double revenue, std::string_view currency) {
    revenue_ = revenue;
    currency_ = currency;
}

// Each call writes another start record, even when already started. The app token and the log
// level settings are not part of the record.
void Sdk::Start(const Config& config) {
    started = true;
    AnalyticsJournal::Write(
        kSink,
        {{"kind", "start"},
         {"name", "start"},
         {"environment", config.environment == Environment::Sandbox ? "sandbox" : "production"},
         {"preinstallTracking", config.preinstallTracking},
         {"eventBuffering", config.eventBuffering},
         {"sendInBackground", config.sendInBackground}});
}

bool Sdk::IsStarted() {
    return started;
}

void Sdk::TrackEvent(const Event& event) {
    if (!started) return;
    auto list = nlohmann::ordered_json::array();
    for (const auto& [key, value] : event.callbackParameters())
        list.push_back(AnalyticsJournal::Parameter(key, "string", value));
    nlohmann::ordered_json record{{"kind", "event"}, {"name", event.token()}, {"parameters", list}};
    // Tests whether a revenue was set, not its size, so an amount of 0 is recorded too. Without
    // one, both the revenue and currency keys are left out.
    if (event.revenue()) {
        record["revenue"] = *event.revenue();
        record["currency"] = event.currency();
    }
    AnalyticsJournal::Write(kSink, std::move(record));
}

void Sdk::TrackAdRevenue(const AdRevenue& report) {
    if (!started) return;
    AnalyticsJournal::Write(kSink, {{"kind", "ad_revenue"},
                                    {"name", report.source},
                                    {"revenue", report.revenue},
                                    {"currency", report.currency},
                                    {"network", report.adRevenueNetwork},
                                    {"unit", report.adRevenueUnit},
                                    {"placement", report.adRevenuePlacement}});
}

std::string Sdk::GetSdkVersion() {
    return "desktop-1.0";
}

void Sdk::ResetStatics() {
    // Tracking is dropped again from here until the next Start.
    started = false;
}

}  // namespace attribution

TILEVO_REGISTER_RESET(attribution::Sdk);
