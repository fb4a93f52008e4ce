#!/bin/sh
# The simulator plays on the rules and data below the game: none of the game state, the screens
# or the panel manager may be linked into it.
# usage: links_no_game.sh PATH_TO_TILEVO_SIM
set -eu
found=$(nm -C "$1" | grep -E ' (Tile::TileGame|Tile::TileGloble|UIFrame::UISystem|Tile::UI::)[A-Za-z_]*::' | head -5 || true)
if [ -n "$found" ]; then
    echo "tilevo-sim links the game:" >&2
    echo "$found" >&2
    exit 1
fi
echo "tilevo-sim links none of the game state, screens or panels"
