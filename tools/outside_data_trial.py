#!/usr/bin/env python3
"""Large and deep outside data: files a download, an overlay or a hand could leave where the
game reads them, each far past what the game ships, played by the release game. Every run must
end cleanly: a configuration past its limits plays on its defaults, a scene or catalog past them
is told to the player, and a logged value stays a short line. Prints one "figure: value" line per
figure (peak memory and time of the worst run among them); exits non-zero when a run crashed,
a damaged resource was not told, or a log line ran long.

    tools/outside_data_trial.py [--quick] [BINARY]   (default build/release/fizzle, built first)

--quick makes the large files 10 MB instead of 100 MB.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LONGEST_LOG_LINE = 4096  # the logger's own cut


def claimed_today():
    # The game's clock in hours: local time taken as seconds since 1970.
    import calendar
    return calendar.timegm(time.localtime()) / 3600.0


def remote_deep(depth):
    return '{"level_hint_free":' + "[" * depth + "]" * depth + "}"


def remote_huge(megabytes):
    # A valid object whose one value is a very long array of numbers, written piece by piece:
    # this process must not hold it, or the game forked from it would seem to.
    yield '{"promote_man_level": [1'
    for _ in range(megabytes * 1024):
        yield ",1" * 512
    yield "]}"


def pieces(head, piece, count):
    yield head
    for _ in range(count):
        yield piece
    yield "\n"


def scene_children(depth):
    return '{"objects": [' + '{"children": [' * depth + "{}" + "]}" * depth + "]}"


def scene_huge_box():
    return json.dumps({"base": "Scenes/Base/Level", "objects": [{"name": "sprites", "children": [
        {"template": "Prefabs/Man", "name": "Man", "position": [0, 0]},
        {"name": "slab", "position": [0, -3], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e10, 1e10]}]}]}]})


def catalog_levels(count):
    return json.dumps({"unlockStarCount": 0, "name": "fall",
                       "sceneName": list(range(1, count + 1))}) + "\n"


def hint_steps(count):
    step = json.dumps({"index": 0, "indexBalloonGen": -1, "time": 1.0})
    yield '{"hints": [' + step
    for _ in range(count - 1):
        yield ", " + step
    yield "]}"


def cases(megabytes):
    """(name, files by path under data/ or overlay/, game arguments, expected notice or result)."""
    yield ("configuration nested 100 000 deep", {"data/data/remote.data": remote_deep(100000)},
           ["--scene", "fall_1", "--autoplay-hint"], "win")
    yield (f"configuration of {megabytes} MB", {"data/data/remote.data": remote_huge(megabytes)},
           ["--scene", "fall_1", "--autoplay-hint"], "win")
    yield ("scene with children nested 20 000 deep",
           {"overlay/Scenes/fall_1.json": scene_children(20000)},
           ["--scene", "fall_1", "--seconds", "3"], "game_data_damaged_des")
    yield ("scene with a box of 1e10 m", {"overlay/Scenes/fall_1.json": scene_huge_box()},
           ["--scene", "fall_1", "--seconds", "3"], "played")
    yield ("section of 100 000 levels",
           {"overlay/LevelConfig/sectionConfig.txt": catalog_levels(100000)},
           ["--scene", "Home", "--seconds", "3"], "level_list_damaged_des")
    yield ("hint file of 1 000 000 steps",
           {"overlay/Hints/Release/fall/fall_2.json": hint_steps(1000000)},
           ["--scene", "fall_2", "--autoplay-hint", "--seconds", "5"], "played")
    yield (f"text table of {megabytes} MB",
           {"overlay/Localization/Text/English.txt": pieces("k|", "v" * 1024, megabytes << 10)},
           ["--scene", "Home", "--lang", "English", "--seconds", "2"], "played")


def run_case(binary, name, files, args, want):
    with tempfile.TemporaryDirectory(prefix="outside-") as work:
        for path, text in files.items():
            full = os.path.join(work, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                for piece in ([text] if isinstance(text, str) else text):
                    out.write(piece)
        command = [binary, "--headless", "--data-dir", os.path.join(work, "data"), "--report",
                   "--set-pref", "PRIVACYPPSKEY=0",
                   "--set-pref", f"LastDailyRewardClaim={claimed_today()}"]
        if any(path.startswith("overlay/") for path in files):
            command += ["--overlay-assets", os.path.join(work, "overlay")]
        start = time.monotonic()
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            game = subprocess.Popen(command + args, stdout=out, stderr=err,
                                    env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                             SDL_AUDIODRIVER="dummy"))
            # This child's own peak memory, not the largest of all children so far.
            _, status, usage = os.wait4(game.pid, 0)
            seconds = time.monotonic() - start
            returncode = os.waitstatus_to_exitcode(status)
            out.seek(0)
            err.seek(0)
            stdout = out.read().decode(errors="replace")
            stderr = err.read().decode(errors="replace")
        peak = usage.ru_maxrss
    report = {}
    for line in stdout.splitlines():
        if line.startswith("{"):
            report = json.loads(line)
    longest = max((len(line) for line in stderr.splitlines()), default=0)
    faults = []
    if returncode != 0 or not report:
        faults.append(f"exit {returncode}")
    elif want == "win" and report.get("result") != "win":
        faults.append(f"result {report.get('result')}, want a win")
    elif want.endswith("_des") and report.get("notice") != want:
        faults.append(f"notice {report.get('notice')}, want {want}")
    if longest > LONGEST_LOG_LINE:
        faults.append(f"a log line of {longest} characters")
    return {"name": name, "seconds": seconds, "peakKiB": peak, "faults": faults}


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    args = [a for a in args if a != "--quick"]
    if args:
        binary = os.path.abspath(args[0])
    else:
        subprocess.run([os.path.join(HERE, "build_release.sh")], check=True)
        binary = os.path.join(ROOT, "build", "release", "fizzle")
    results = [run_case(binary, *case) for case in cases(10 if quick else 100)]
    crashes = sum(1 for r in results if any(f.startswith("exit") for f in r["faults"]))
    faulty = [r for r in results if r["faults"]]
    print(f"runs: {len(results)}")
    for r in results:
        verdict = "; ".join(r["faults"]) or "ok"
        print(f"  {r['name']}: {r['seconds']:.1f} s, {r['peakKiB'] / 1024:.0f} MB, {verdict}")
    print(f"crashes: {crashes}")
    print(f"runs with a fault: {len(faulty)}")
    print(f"slowest run (s): {max(r['seconds'] for r in results):.1f}")
    print(f"peak memory of the worst run (MB): {max(r['peakKiB'] for r in results) / 1024:.0f}")
    return 1 if faulty else 0


if __name__ == "__main__":
    sys.exit(main())
