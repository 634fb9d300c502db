#!/usr/bin/env python3
"""Writes the large and deep seeds of one fuzz target into its work corpus.

    fuzz/make_seeds.py TARGET DIR

Each is the shape of a fault a reader once had with outside data (a configuration nested
100 000 deep, children nested 20 000 deep, a section of 100 000 levels, files of a megabyte),
too large to keep in the repository and past libFuzzer's reach from small seeds.
"""
import json
import os
import sys

MAX_LEN = 1 << 20  # tools/fuzz.sh's -max_len


def nested(depth, inner="1"):
    return "[" * depth + inner + "]" * depth


def children_chain(depth):
    return '{"objects": [' + '{"children": [' * depth + "{}" + "]}" * depth + "]}"


def wide_scene(count):
    crate = {"template": "Prefabs/Level/Box", "position": [0, 2]}
    return json.dumps({"objects": [crate] * count})


def seeds(target):
    if target == "RemoteConfig":
        yield "deep_100000", '{"level_hint_free":' + "[" * 100000 + "]" * 100000 + "}"
        yield "deep_30000", '{"level_hint_free":' + "[" * 30000 + "]" * 30000 + "}"
        yield "wide_value", '{"promote_man_level": [' + ",".join(["1"] * 300000) + "]}"
    elif target == "SceneFile":
        yield "children_20000", children_chain(20000)
        yield "children_31", children_chain(31)
        yield "many_crates", wide_scene(18000)
        yield "huge_box", json.dumps({"objects": [{"components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e10, 1e10]}]}]})
    elif target == "CatalogLine":
        levels = ", ".join(str(n) for n in range(1, 100001))
        yield "levels_100000", '{"unlockStarCount": 0, "name": "s", "sceneName": [%s]}' % levels
        yield "deep_line", '{"name": "s", "sceneName": ' + nested(50000) + "}"
    elif target == "HintFile":
        yield "steps_30000", json.dumps({"hints": [{"time": 1, "index": 0}] * 30000})
        yield "deep", '{"hints": ' + nested(100000) + "}"
    elif target == "SpriteSettings":
        yield "deep", '{"pivot": ' + nested(100000) + "}"
    elif target == "TextTable":
        yield "long_line", "x" * (MAX_LEN - 1) + "\n"


def main():
    target, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for name, text in seeds(target):
        data = text.encode()[:MAX_LEN]
        with open(os.path.join(folder, "large_" + name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
