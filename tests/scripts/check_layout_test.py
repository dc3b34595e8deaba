#!/usr/bin/env python3
"""scripts/check-layout against small trees of its own: a sound tree passes,
each fault planted in it fails with the line that names it, and the real
tree passes."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layout")

# Three layers: core includes engine, race includes both, and race reaches
# up to nothing; every folder well under the limit.
SOUND_TREE = {
    "CMakeLists.txt": "set(GRUMBOLD_LAYERS engine core race)\n",
    "engine/CMakeLists.txt": "grumbold_library(engine)\n",
    "engine/Clock.h": "#pragma once\n",
    "core/CMakeLists.txt": "grumbold_library(core DEPS engine)\n",
    "core/Purse.h": '#pragma once\n#include "engine/Clock.h"\n',
    "race/CMakeLists.txt": "grumbold_library(race DEPS core engine)\n",
    "race/Race.cpp": '#include "core/Purse.h"\n#include "engine/Clock.h"\n',
}


def forty(folder, count):
    return {f"{folder}/File{i}.h": "#pragma once\n" for i in range(count)}


# Each case: the files added to or changed in the sound tree, and the one
# line the check must print for it.
FAULTS = [
    ("an include its DEPS do not list",
     {"core/Purse.cpp": '#include "race/Race.h"\n'},
     "check-layout: core includes race (core/Purse.cpp, 1 files) but its DEPS do not list it"),
    ("a DEPS entry never included",
     {"race/Race.cpp": '#include "core/Purse.h"\n'},
     "check-layout: race lists engine in DEPS but includes nothing of it"),
    ("an up arrow without its reason",
     {"core/CMakeLists.txt": "grumbold_library(core DEPS engine race)\n",
      "core/Purse.cpp": '#include "race/Race.h"\n'},
     "check-layout: core depends on race, a layer above it, without an '# up: race — reason' line"),
    ("a reason for an arrow that is not there",
     {"core/CMakeLists.txt": "grumbold_library(core DEPS engine\n  # up: race — the purse pays a race\n)\n"},
     "check-layout: core/CMakeLists.txt gives an up: reason for race, which is not in its DEPS"),
    ("a folder of 41 files",
     forty("engine/render", 41),
     "check-layout: engine/render/ holds 41 files of code (more than 40): split it by concept"),
]

# Changes the check must let through.
SOUND_CHANGES = [
    ("an up arrow with its reason",
     {"core/CMakeLists.txt": "grumbold_library(core DEPS engine race\n  # up: race — the purse pays a race\n)\n",
      "core/Purse.cpp": '#include "race/Race.h"\n'}),
    ("a folder of 40 files", forty("engine/render", 40)),
    ("an include of a library outside the layers", {"core/Json.cpp": '#include "nlohmann/json.hpp"\n'}),
]


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayoutTest(unittest.TestCase):
    def probe(self, changes):
        """A git work tree (the check lists files through git) of the sound
        tree with changes; removed when the test ends."""
        folder = tempfile.TemporaryDirectory(prefix="check-layout-")
        self.addCleanup(folder.cleanup)
        files = dict(SOUND_TREE)
        files.update(changes)
        for path, text in files.items():
            full = os.path.join(folder.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        subprocess.run(["git", "init", "-q", folder.name], check=True)
        return folder.name

    def test_a_sound_tree_passes(self):
        for what, changes in [("as it is", {})] + SOUND_CHANGES:
            with self.subTest(what):
                result = run_check(self.probe(changes))
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertRegex(result.stdout, r"^check-layout: 3 layers, \d+ files of code")

    def test_each_fault_fails_with_its_line(self):
        for what, changes, line in FAULTS:
            with self.subTest(what):
                result = run_check(self.probe(changes))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(result.stdout, line + "\n")

    def test_the_real_tree_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
