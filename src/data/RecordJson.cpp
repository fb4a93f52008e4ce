/*
 * Writes the warnings for save fields that could not be read as stored.
 */
#include "src/data/RecordJson.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tile::detail {

void LogBadField(const char* key, const nlohmann::json& value, const char* why) {
    constexpr size_t kShown = 60;
    // The replace handler puts a substitute for invalid UTF-8; the default one would throw from
    // here, inside the reader's catch block, and the whole record would be lost.
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    engine::Log::Warning(
        fmt::format("[Record] field \"{0}\" = {1} {2}; keeping its default", key, shown, why));
}

void LogClampedField(const char* key, long long stored, long long used) {
    engine::Log::Warning(fmt::format("[Record] field \"{0}\" = {1} is out of its range; using {2}",
                                     key, stored, used));
}

}  // namespace Tile::detail
