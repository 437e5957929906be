#!/usr/bin/env python3
"""scripts/check-layers run on small trees of its own: what it lets through, what it fails on, and where."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"
GAME = "app,actors,shop,battle,menus"
ENGINE = "core,graphics,platform"

# A tree that keeps every rule, and includes of each kind a file may make.
CLEAN = {
    "game/app/Screens.h": '#include "engine/core/Scene.h"\n#include <vector>\n',
    "game/shop/Bag.cpp": '#include "shop/Bag.h"\n#include "actors/Hero.h"\n#include "app/Screens.h"\n'
                         '#include "sqlite3.h"\n#include "nlohmann/json.hpp"\n',
    "game/menus/Title.cpp": '#include "battle/Stage.h"\n#include "shop/Bag.h"\n// #include "x/y.h"\n',
    "engine/graphics/Sprite.cpp": '#include "engine/core/Node.h"\n#include "engine/graphics/Sprite.h"\n',
    "engine/platform/Host.cpp": '#include "engine/graphics/Sprite.h"\n#include <SDL.h>\n',
}

# (what, extra files, extra options, exit status, text that names the break)
CASES = [
    ("a clean tree passes", {}, [], 0, "every include goes down"),
    ("a game folder including one above it fails at its line",
     {"game/battle/Hud.cpp": '#include "battle/Hud.h"\n\n#include "menus/Title.h"\n'}, [], 1,
     "game/battle/Hud.cpp:3: battle/ includes menus/Title.h, and menus/ lies above it"),
    ("the lowest folder including the top fails",
     {"game/app/Start.cpp": '#include "menus/Title.h"\n'}, [], 1,
     "game/app/Start.cpp:1: app/ includes menus/Title.h"),
    ("an include written with spaces and angle brackets is still read",
     {"game/shop/Cash.cpp": '  #  include <battle/Hud.h>\n'}, [], 1,
     "game/shop/Cash.cpp:1: shop/ includes battle/Hud.h"),
    ("an include inside a block comment is not one",
     {"game/shop/Cash.cpp": '/*\n#include "battle/Hud.h"\n*/\n#include "shop/Bag.h"\n'}, [], 0, "goes down"),
    ("a game folder missing from the order fails",
     {"game/extras/Thing.cpp": '#include "app/Screens.h"\n'}, [], 1,
     "game/extras/Thing.cpp:1: game/extras/Thing.cpp lies outside every folder of the game's order"),
    ("so does a game file outside every folder", {"game/Loose.cpp": ""}, [], 1, "game/Loose.cpp lies outside"),
    ("a game file including the desktop host fails",
     {"game/menus/Quit.cpp": '#include "desktop/Window.h"\n'}, [], 1, "outside game/ and engine/"),
    ("an engine folder including one above it fails",
     {"engine/core/Node.cpp": '#include "engine/platform/Log.h"\n'}, [], 1,
     "engine/core/Node.cpp:1: engine/core/ includes engine/platform/Log.h, and engine/platform/ lies above it"),
    ("an engine file including the game fails",
     {"engine/platform/Host.cpp": '#include "app/Screens.h"\n'}, [], 1,
     "the engine knows nothing of the game"),
    ("a reordered list is what counts",
     {"game/shop/Cash.cpp": '#include "battle/Hud.h"\n'}, ["--game", "app,actors,battle,shop,menus"], 0, "goes down"),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for what, extra, options, status, text in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for name, body in {**CLEAN, **extra}.items():
                    path = pathlib.Path(root, name)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(body)
                run = subprocess.run([sys.executable, str(SCRIPT), "--root", root, "--game", GAME,
                                      "--engine", ENGINE, *options], capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                self.assertIn(text, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
