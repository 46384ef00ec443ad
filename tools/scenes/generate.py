#!/usr/bin/env python3
"""Writes the game's scenes and menu sprites into content/.

Regenerate after changing anything under tools/scenes/ (the JSON is output, never
edited by hand), from the repository root:

    python3 tools/scenes/generate.py            # writes content/scenes/*.scene.json, content/sprites/*.png
    python3 tools/scenes/generate.py --check    # exits 1 when content/ differs from what it would write

then run `sirencity --check-content` and the driver tests (ctest -L driver).
"""
import argparse
import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import arrows  # noqa: E402
import city  # noqa: E402
import menus  # noqa: E402
import sprites  # noqa: E402
import yard  # noqa: E402

SCENES = {
    "MainMenu": menus.main_menu,
    "LevelSelection": menus.level_selection,
    "VehicleSelection": menus.vehicle_selection,
    "GamePlay": city.game_play,
    "GamePlay1": yard.game_play1,
}


def write(content):
    scenes = os.path.join(content, "scenes")
    os.makedirs(scenes, exist_ok=True)
    for name, make in SCENES.items():
        make().write(os.path.join(scenes, f"{name}.scene.json"))
    sprites.write_all(content)
    arrows.write_all(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    parser.add_argument("--check", action="store_true", help="compare with content/ instead of writing")
    a = parser.parse_args()
    if not a.check:
        write(a.content)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        write(tmp)
        stale = []
        for sub in ("scenes", "sprites"):
            for f in sorted(os.listdir(os.path.join(tmp, sub))):
                mine = os.path.join(a.content, sub, f)
                if not os.path.exists(mine) or not filecmp.cmp(os.path.join(tmp, sub, f), mine, shallow=False):
                    stale.append(f"{sub}/{f}")
        for f in stale:
            print(f"content/{f} is out of date: run tools/scenes/generate.py", file=sys.stderr)
        return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
