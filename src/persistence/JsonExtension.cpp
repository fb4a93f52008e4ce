/*
 * Turns JSON values into text, with one process-wide settings object that remembers the formatting
 * last asked of Dump.
 */
#include "src/persistence/JsonExtension.h"

namespace FrameWork {

JsonExtension::Settings& JsonExtension::settings() {
    static Settings shared;
    return shared;
}

std::string JsonExtension::Dump(const nlohmann::json& value, bool indented) {
    settings().indented = indented;
    // Indent -1 puts everything on one line, while 2 breaks lines.
    return value.dump(indented ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonExtension::DumpCompact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace FrameWork
