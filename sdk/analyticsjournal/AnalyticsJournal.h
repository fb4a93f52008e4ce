#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace analyticsjournal {

// The desktop stand-ins of the analytics SDKs record what they were asked to send, one JSON
// object per line in "analytics.jsonl" in the data folder, so a person or a test can read it:
// {"time": UTC ISO 8601, "sink": ..., "kind": "event" | "user_property" | ..., "name": ...,
//  "parameters": [{"name", "type", "value"}...] or "value": ...}.
class AnalyticsJournal {
public:
    static std::filesystem::path FilePath();
    // Adds "time" and "sink" in front of the record's own members and appends it as one line.
    static void Write(std::string_view sink, nlohmann::ordered_json record);
    // A journal longer than this is not read (one error line says so).
    static constexpr size_t kMaxBytes = 64u << 20;
    // Every line of the file as an object; unreadable lines are skipped with a warning.
    static std::vector<nlohmann::ordered_json> ReadAll();
    // The same for the text of a journal.
    static std::vector<nlohmann::ordered_json> ParseLines(std::string_view text);
    // One typed parameter entry.
    static nlohmann::ordered_json Parameter(std::string_view name, std::string_view type,
                                            nlohmann::ordered_json value);

    static void ResetStatics();

private:
    static inline bool writeFailureLogged_ = false;
};

}  // namespace analyticsjournal
