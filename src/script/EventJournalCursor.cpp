#include "src/script/EventJournalCursor.h"

#include <vector>

#include "sdk/analyticsjournal/AnalyticsJournal.h"

namespace Tile::Script {

using analyticsjournal::AnalyticsJournal;
using nlohmann::ordered_json;

namespace {

// Every game event reaches the app-services sink once, so that sink's lines are the events
// as the game raised them; the other sinks repeat some of them.
constexpr const char* kEventSink = "appservices";

}  // namespace

EventJournalCursor::EventJournalCursor() : _seen(AnalyticsJournal::ReadAll().size()) {}

ordered_json EventJournalCursor::Take() {
    const std::vector<ordered_json> lines = AnalyticsJournal::ReadAll();
    ordered_json events = ordered_json::array();
    for (size_t i = _seen; i < lines.size(); ++i) {
        const ordered_json& line = lines[i];
        if (line.value("sink", "") != kEventSink || line.value("kind", "") != "event") continue;
        ordered_json parameters = ordered_json::object();
        if (auto list = line.find("parameters"); list != line.end() && list->is_array()) {
            for (const auto& p : *list)
                if (p.is_object() && p.contains("name") && p["name"].is_string())
                    parameters[p["name"].get<std::string>()] = p.value("value", ordered_json());
        }
        events.push_back(ordered_json::array({line.value("name", ""), std::move(parameters)}));
    }
    _seen = lines.size();
    return events;
}

}  // namespace Tile::Script
