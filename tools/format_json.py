#!/usr/bin/env python3
"""Writes scene, template and animator JSON in the house layout: two-space indent, and any
array or object that fits on its line kept on one line, so a file reads like the level it is.

    tools/format_json.py FILE...        rewrite the files in place
    tools/format_json.py --check FILE...  list the files that are not in the house layout
"""
import json
import struct
import sys

WIDTH = 100


def as_float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def tidy(value):
    """Numbers are read as 32-bit floats: the shortest text that reads back as the same float32
    replaces noise such as 0.7200000000000001."""
    if isinstance(value, float):
        for digits in range(1, 18):
            short = float("%.*g" % (digits, value))
            if as_float32(short) == as_float32(value):
                return int(short) if short.is_integer() and abs(short) < 1e15 else short
        return value
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def render(value, indent, room):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) <= room or not isinstance(value, (list, dict)) or not value:
        return flat
    inner = indent + "  "
    if isinstance(value, list):
        items = [render(v, inner, WIDTH - len(inner) - 1) for v in value]
        return "[\n" + ",\n".join(inner + i for i in items) + "\n" + indent + "]"
    items = []
    for key, v in value.items():
        head = json.dumps(key, ensure_ascii=False) + ": "
        items.append(head + render(v, inner, WIDTH - len(inner) - len(head) - 1))
    return "{\n" + ",\n".join(inner + i for i in items) + "\n" + indent + "}"


def formatted(text):
    return render(tidy(json.loads(text)), "", WIDTH) + "\n"


def main(args):
    check = args[:1] == ["--check"]
    files = args[1:] if check else args
    bad = []
    for name in files:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        out = formatted(text)
        if out == text:
            continue
        if check:
            bad.append(name)
        else:
            with open(name, "w", encoding="utf-8") as f:
                f.write(out)
    for name in bad:
        print(name)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
