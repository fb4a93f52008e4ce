#!/usr/bin/env python3
"""scripts/check-unity-names on small libraries, and on the build folder it is run from.

usage: check_unity_names_test.py [BUILD_DIR]: the build folder whose libraries are checked too.
"""
import os
import subprocess
import sys
import unittest

from scratch_tree import ScratchTree

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-unity-names")
BUILD = None


def run(build):
    return subprocess.run([sys.executable, SCRIPT, build], capture_output=True, text=True,
                          check=False)


class Build(ScratchTree):
    """A build folder whose libraries' batch files list units written beside it."""

    def library(self, name, units):
        """units: {file name: source}, split over two batches as the build would."""
        paths = [self.write(os.path.join("src", name, file_name), text)
                 for file_name, text in units.items()]
        batches = os.path.join(self.root, "build", "src", "unity", name)
        os.makedirs(batches, exist_ok=True)
        half = (len(paths) + 1) // 2
        for index, members in enumerate([paths[:half], paths[half:]]):
            with open(os.path.join(batches, f"batch_{index}.cpp"), "w", encoding="utf-8") as f:
                f.write("// generated\n" + "".join(
                    '#include "%s"\n' % os.path.relpath(p, batches) for p in members))
        return os.path.join(self.root, "build")


class CheckUnityNamesTest(unittest.TestCase):
    def test_names_a_unit_keeps_to_itself_twice_in_one_library_fail(self):
        cases = [
            # a second unit's source, what the fault line names
            ("namespace game {\nnamespace {\nint Slot() { return 2; }\n}\n}\n",
             "game::Slot"),
            # an overload: no error in a batch, a call may reach the other unit's function
            ("namespace game {\nnamespace {\nint Slot(double) { return 2; }\n}\n}\n",
             "game::Slot"),
            ("namespace game {\nnamespace {\nstruct Slot {};\n}\n}\n", "game::Slot"),
            ("namespace game {\nstatic int Slot() { return 2; }\n}\n", "game::Slot"),
        ]
        first = "namespace game {\nnamespace {\nint Slot() { return 1; }\n}\n}\n"
        for second, name in cases:
            with self.subTest(second=second), Build() as build:
                folder = build.library("game_core", {
                    "A.cpp": first, "B.cpp": "int b;\n", "C.cpp": second})
                result = run(folder)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(name, result.stderr)
                self.assertIn("A.cpp", result.stderr)
                self.assertIn("C.cpp", result.stderr)

    def test_a_name_a_unit_keeps_that_a_header_declares_fails(self):
        with Build() as build:
            build.write("src/art/Icons.h",
                        "namespace art {\ninline constexpr int kIconPixels = 112;\n}\n")
            folder = build.library("art", {
                "AppIcon.cpp": "namespace art {\nnamespace {\nconstexpr int kIconPixels = 256;"
                               "\n}\n}\n"})
            result = run(folder)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("art::kIconPixels", result.stderr)
        self.assertIn("Icons.h", result.stderr)

    def test_shared_names_across_libraries_scopes_or_linkage_pass(self):
        own = "namespace game {\nnamespace {\nint Slot() { return 1; }\n}\n}\n"
        with Build() as build:
            build.write("src/game_core/Slots.h",
                        "namespace other {\nint Slot();\n}\nstruct Holder {\n  int Slot();\n};\n")
            build.library("game_core", {"A.cpp": own})
            folder = build.library("game_data", {
                "A.cpp": own,                                           # another library
                "B.cpp": "namespace data {\nnamespace {\nint Slot() { return 2; }\n}\n}\n",
                "C.cpp": "namespace game {\nint Slot(int v) { return v; }\n}\n",  # external
                "D.cpp": "struct Table { int Slot(); };\nint Table::Slot() { return 3; }\n",
            })
            result = run(folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("5 units of 2 libraries", result.stdout)

    def test_the_build_passes(self):
        if BUILD is None:
            self.skipTest("no build folder given")
        result = run(BUILD)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        BUILD = sys.argv.pop(1)
    unittest.main()
