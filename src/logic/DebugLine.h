#pragma once

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tile::Logic {

// A debug line, formatted only when the debug gate is open: the generators log on every offer.
template <typename... Args>
void DebugLine(fmt::format_string<Args...> text, Args&&... args) {
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(fmt::format(text, std::forward<Args>(args)...));
}

}  // namespace Tile::Logic
