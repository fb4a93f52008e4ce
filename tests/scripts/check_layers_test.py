#!/usr/bin/env python3
"""scripts/check-layers on a small tree of libraries, and on the project's own."""
import os
import subprocess
import sys
import unittest

from scratch_tree import ScratchTree

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

LISTS = {
    "engine/CMakeLists.txt": """
tilevo_library(engine_core DIRS core DEPS fmt::fmt)
tilevo_library(engine_render DIRS render EXCLUDE "/sdl/" DEPS engine_core)
# Everything headless together.
add_library(tilevo_engine INTERFACE)
target_link_libraries(tilevo_engine INTERFACE engine_render
  engine_core)
""",
    "src/CMakeLists.txt": """
tilevo_library(game_logic DIRS logic DEPS tilevo_engine)
tilevo_library(game_rules DIRS rules DEPS game_logic)
# The game state sits on the rules, the screens on it.
tilevo_library(game_core DIRS core
  DEPS game_rules)
tilevo_library(game_screens DIRS ui/screens DEPS game_core)
tilevo_library(game_uiframework DIRS ui/framework DEPS tilevo_engine)
""",
}
HEADERS = ["engine/core/Event.h", "engine/render/Atlas.h", "engine/render/sdl/SdlText.h",
           "src/logic/Grid.h", "src/rules/LineRules.h", "src/core/TileGame.h",
           "src/ui/screens/UIGameTop.h", "src/ui/framework/UISystem.h"]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True,
                          text=True, check=False)


class Tree(ScratchTree):
    """A small project of libraries in a temporary folder."""

    def __enter__(self):
        super().__enter__()
        for path, text in LISTS.items():
            self.write(path, text)
        for path in HEADERS:
            self.write(path, "#pragma once\n")
        return self


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_own_and_lower_layers_pass(self):
        with Tree() as tree:
            tree.write("src/core/TileGame.cpp", "\n".join([
                '#include "src/core/TileGame.h"',
                "#include <vector>",
                '#include "src/rules/LineRules.h"',   # named
                '#include "src/logic/Grid.h"',        # through the rules
                '#include "engine/core/Event.h"',     # through an INTERFACE group
                '#include "engine/render/Atlas.h"',
                '#include "gtest/gtest.h"',           # not the project's
            ]) + "\n")
            result = run(tree.root)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_includes_up_or_across_fail_naming_file_and_line(self):
        cases = [
            # file, its include, what the fault line says
            ("src/core/TileGame.cpp", "src/ui/screens/UIGameTop.h",
             "src/core/TileGame.cpp:2: includes src/ui/screens/UIGameTop.h of game_screens, "
             "which game_core does not depend on"),
            ("src/logic/Grid.cpp", "src/rules/LineRules.h",
             "src/logic/Grid.cpp:2: includes src/rules/LineRules.h of game_rules"),
            ("src/core/TileGame.cpp", "src/ui/framework/UISystem.h",
             "includes src/ui/framework/UISystem.h of game_uiframework, which game_core"),
            ("src/core/TileGame.h", "src/nowhere/Thing.h",
             "src/core/TileGame.h:2: includes src/nowhere/Thing.h, which no library holds"),
            ("src/logic/Grid.h", "engine/render/sdl/SdlText.h",
             "includes engine/render/sdl/SdlText.h of engine_render (excluded: /sdl/)"),
        ]
        for path, target, expected in cases:
            with self.subTest(path=path, target=target), Tree() as tree:
                tree.write(path, '// first line\n#include "%s"\n' % target)
                result = run(tree.root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stderr)

    def test_the_project_tree_passes(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
