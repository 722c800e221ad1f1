#!/usr/bin/env python3
"""Run by hand: time from process start to a shown window, and resident memory, under Xvfb.

    python3 tests/startup/startup_benchmark.py [BUILD_BIN_FOLDER] [--runs N]

Compares velmora (main window, then the measurement window) over a rider file of 1 rider and of 100,000 riders
with a bare QMainWindow program built the same way. Each program runs from its own copy of the bin folder, where
it keeps its database files. Prints the median of N runs for each case and the ratios.
"""
import argparse
import os
import shutil
import sqlite3
import statistics
import subprocess
import tempfile
import time

MAIN_TITLE = "Personal Velmora"
MEASUREMENT_TITLE = "Velmora Body Measurements"
BARE_TITLE = "Bare Main Window"


def visible(title, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_once(program, titles, env, cwd):
    """Seconds from start until each title is visible, and the memory once the last is up and settled."""
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times = []
    try:
        for title in titles:
            while not visible(title, env):
                if time.perf_counter() - started > 30:
                    raise RuntimeError(f"{title} did not appear")
                time.sleep(0.002)
            times.append(time.perf_counter() - started)
        time.sleep(1.0)
        memory = resident_kib(process.pid)
    finally:
        process.kill()
        process.wait()
    return times, memory


def copy_bin(bin_folder, target):
    shutil.copytree(bin_folder, target)
    return target


def fill_riders(database, riders):
    connection = sqlite3.connect(database)
    rows = [(f"Rider {i}", f"Family {i}", 1600 + i % 300, 862.7, 472.4, 680) for i in range(1, riders)]
    connection.executemany(
        "INSERT INTO anatomicaldata (FirstName, LastName, Height, CrotchHt, Trunk, Arm) VALUES (?, ?, ?, ?, ?, ?)",
        rows)
    connection.commit()
    connection.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../build/bin"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    bin_folder = os.path.abspath(args.bin)

    # Xvfb picks a free display and writes its number to the pipe once it accepts clients.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as chosen:
        display = ":" + chosen.readline().strip()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    work = tempfile.mkdtemp(prefix="velmora-startup-")
    try:
        one = copy_bin(bin_folder, os.path.join(work, "one"))
        many = copy_bin(bin_folder, os.path.join(work, "many"))
        # The first start creates the files with the sample rider; the large file gets its riders afterwards.
        run_once(os.path.join(one, "velmora"), [MEASUREMENT_TITLE], env, one)
        run_once(os.path.join(many, "velmora"), [MEASUREMENT_TITLE], env, many)
        fill_riders(os.path.join(many, "Velmora.mdb"), 100_000)

        cases = {
            "bare QMainWindow": (os.path.join(one, "bare_main_window"), [BARE_TITLE], one),
            "velmora, 1 rider": (os.path.join(one, "velmora"), [MAIN_TITLE, MEASUREMENT_TITLE], one),
            "velmora, 100,000 riders": (os.path.join(many, "velmora"), [MAIN_TITLE, MEASUREMENT_TITLE], many),
        }
        results = {}
        for name, (program, titles, cwd) in cases.items():
            runs = [run_once(program, titles, env, cwd) for _ in range(args.runs)]
            firsts = statistics.median(r[0][0] for r in runs)
            lasts = statistics.median(r[0][-1] for r in runs)
            memory = statistics.median(r[1] for r in runs)
            results[name] = (firsts, lasts, memory)
            print(f"{name:26s} first window {firsts * 1000:7.1f} ms   last window {lasts * 1000:7.1f} ms   "
                  f"resident {memory / 1024:6.1f} MiB")
        bare = results["bare QMainWindow"][0]
        one_rider = results["velmora, 1 rider"]
        many_riders = results["velmora, 100,000 riders"]
        print(f"main window vs bare QMainWindow:              {one_rider[0] / bare:.2f}x")
        print(f"measurement window, 100,000 vs 1 rider:       {many_riders[1] / one_rider[1]:.2f}x")
        print(f"memory, 100,000 vs 1 rider:                   {(many_riders[2] - one_rider[2]) / 1024:+.1f} MiB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        xvfb.kill()


if __name__ == "__main__":
    main()
