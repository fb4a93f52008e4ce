/*
 * Writes table loading problems to the error log, prefixed with the resource path.
 */
#include "src/data/CsvTable.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace CsvData {

void LogTableError(std::string_view path, std::string_view what) {
    engine::Log::Error(fmt::format("[CsvData] {0}: {1}", path, what));
}

}  // namespace CsvData
