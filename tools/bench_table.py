#!/usr/bin/env python3
"""Turns the benchmark programs' JSON output into the table of figures against their limits.

    bench_table.py LEVEL_JSON STARTUP_JSON [--write bench/README.md]

Every ratio is measured in the same run as its limit; a goal is met when the ratio is on the
right side of it. With --write the table and the machine replace the part of the README between
its "<!-- table -->" markers."""
import json
import os
import platform
import re
import subprocess
import sys


def load(path):
    with open(path) as f:
        data = json.load(f)
    return {b["name"]: b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"}


def ns(bench):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[bench.get("time_unit", "ns")]
    return bench["real_time"] * scale


def per_level(benches, kind):
    return {name.split("/", 1)[1]: b for name, b in benches.items() if name.startswith(kind + "/")}


def fmt_time(nanos):
    if nanos >= 1e6:
        return f"{nanos / 1e6:.2f} ms"
    if nanos >= 1e3:
        return f"{nanos / 1e3:.1f} µs"
    return f"{nanos:.0f} ns"


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def rows(level, startup):
    out = []
    frame, raw = per_level(level, "LevelFrame"), per_level(level, "RawBox2DFrame")
    busiest = max(raw, key=lambda s: raw[s].get("bodies", 0) + raw[s].get("joints", 0))
    out.append((f"frame update of the busiest level ({busiest}), not drawn", ns(frame[busiest]),
                f"raw Box2D stepping the same world", ns(raw[busiest]), "≤ 1.3×", 1.3, "max"))
    drawn, direct = per_level(level, "DrawnFrame"), per_level(level, "DirectSdlFrame")
    out.append((f"drawn frame of the busiest level ({busiest})", ns(drawn[busiest]),
                "SDL_Renderer making the same calls", ns(direct[busiest]), "≤ 1.2×", 1.2, "max"))
    load_, parse = per_level(level, "LevelLoad"), per_level(level, "ParseSceneJson")
    worst = max(load_, key=lambda s: ns(load_[s]) / ns(parse[s]))
    out.append((f"level load, scene file to first frame (worst: {worst})", ns(load_[worst]),
                "parsing the same JSON files alone", ns(parse[worst]), "≤ 3×", 3.0, "max"))
    out.append(("cold start to the first presented frame", ns(startup["ColdStartGame/iterations:7/manual_time"]),
                "the bare SDL2 program", ns(startup["ColdStartBareSdl/iterations:7/manual_time"]), "≤ 1.5×", 1.5, "max"))
    game_kib = startup["LevelRunGame/iterations:3/manual_time"]["peakKiB"]
    bare_kib = startup["ColdStartBareSdl/iterations:7/manual_time"]["peakKiB"]
    out.append(("peak memory of a level run (fall_5, drawn)", game_kib * 1024,
                "the bare SDL2 program", bare_kib * 1024, "≤ 1.5×", 1.5, "mem"))
    replay = per_level(level, "HintReplay")
    slowest = min(replay, key=lambda s: replay[s]["realTimes"])
    out.append((f"hint replay, not drawn (slowest: {slowest})", replay[slowest]["realTimes"],
                "real time", 1.0, "≥ 300×", 300.0, "min"))
    longest = max(replay, key=lambda s: ns(replay[s]))
    return out, longest, ns(replay[longest])


def table(level, startup):
    out, longest, longest_ns = rows(level, startup)
    lines = ["| figure | value | limit | limit's value | ratio | goal | met |", "|---|---|---|---|---|---|---|"]
    for figure, value, limit, limit_value, goal, bound, kind in out:
        ratio = value / limit_value
        met = ratio <= bound if kind in ("max", "mem") else ratio >= bound
        if kind == "mem":
            shown, limit_shown = f"{value / 2**20:.0f} MiB", f"{limit_value / 2**20:.0f} MiB"
        elif kind == "min":
            shown, limit_shown = f"{value:.0f}× real time", "1×"
        else:
            shown, limit_shown = fmt_time(value), fmt_time(limit_value)
        lines.append(f"| {figure} | {shown} | {limit} | {limit_shown} | {ratio:.2f}× | {goal} | {'yes' if met else 'no'} |")
    lines.append(f"| longest hint replay ({longest}), not drawn | {fmt_time(longest_ns)} | a 30 s level's budget | 100 ms | | ≤ 100 ms | {'yes' if longest_ns <= 1e8 else 'no'} |")
    return "\n".join(lines)


def main():
    args = sys.argv[1:]
    write = None
    if "--write" in args:
        i = args.index("--write")
        write = args[i + 1]
        del args[i:i + 2]
    level, startup = load(args[0]), load(args[1])
    text = table(level, startup)
    print(text)
    if write:
        with open(write) as f:
            readme = f.read()
        block = f"<!-- table -->\nMeasured on {machine()}.\n\n{text}\n<!-- table -->"
        readme = re.sub(r"<!-- table -->.*<!-- table -->", lambda _: block, readme, flags=re.S)
        with open(write, "w") as f:
            f.write(readme)


if __name__ == "__main__":
    main()
