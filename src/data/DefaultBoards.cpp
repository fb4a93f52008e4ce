/*
 * Loads the "default" level group on first use and keeps it, even if empty, until a reset.
 */
#include "src/data/DefaultBoards.h"

#include <optional>

#include "engine/core/StaticResets.h"

namespace Tile {

namespace {
std::optional<GroupLevels> g_levels;
}

const GroupLevels& DefaultBoards::Levels() {
    if (!g_levels) g_levels = GroupLevels::LoadFromResoure("default");
    return *g_levels;
}

void DefaultBoards::ResetStatics() {
    // Ends the life of the group, so references obtained from Levels() must not be kept across a
    // reset.
    g_levels.reset();
}

}  // namespace Tile

TILEVO_REGISTER_RESET(Tile::DefaultBoards);
