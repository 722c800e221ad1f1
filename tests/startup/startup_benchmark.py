#!/usr/bin/env python3
"""Run by hand: time from process start to a shown window, and resident memory, under Xvfb.

    python3 tests/startup/startup_benchmark.py [BUILD_BIN_FOLDER] [--runs N] [--large-file PATH]

Compares velmora (main window, then the measurement window) over a rider file of 1 rider and of 100,000 riders
with 300,000 stored fits with a bare QMainWindow program built the same way. Each program runs from its own copy
of the bin folder, where it keeps its database files. Prints the median of N runs for each case and the ratios.
Filling the large file takes a while: with --large-file it is made once at PATH and copied from there afterwards.
"""
import argparse
import glob
import os
import random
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
    errors = open(os.path.join(cwd, "errors.txt"), "w+")
    process = subprocess.Popen([program], env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=errors)
    times = []
    try:
        for title in titles:
            while not visible(title, env):
                if time.perf_counter() - started > 30:
                    errors.seek(0)
                    raise RuntimeError(f"{title} did not appear: {program} in {cwd}\n{errors.read()[-2000:]}")
                time.sleep(0.002)
            times.append(time.perf_counter() - started)
        time.sleep(1.0)
        memory = resident_kib(process.pid)
    finally:
        # Ended as the desktop session ends it (velmora closes as File > Exit does), so the next start finds its
        # files closed cleanly; one that does not end in time is killed.
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        errors.close()
        # A killed program leaves its mark of a copy still open, which would have the next start check the whole
        # file, as after a crash: a fitter closes the program.
        for left in glob.glob(os.path.join(cwd, "*.mdb-open-*")):
            os.remove(left)
    return times, memory


def copy_bin(bin_folder, target):
    shutil.copytree(bin_folder, target)
    return target


def fill_riders(database, riders, fits):
    connection = sqlite3.connect(database)
    rows = [(f"Rider {i}", f"Family {i}", 1600 + i % 300, 862.7, 472.4, 680) for i in range(1, riders)]
    connection.executemany(
        "INSERT INTO anatomicaldata (FirstName, LastName, Height, CrotchHt, Trunk, Arm) VALUES (?, ?, ?, ?, ?, ?)",
        rows)
    # Stored fits with every column filled, as the size data report stores them, spread over the riders.
    columns = [row[1] for row in connection.execute("PRAGMA table_info(FitHistory)")
               if row[1] not in ("ID", "RowVersion")]

    def fit(i):
        return [f"2026-03-{1 + i % 28:02d}T10:{i % 60:02d}:00" if name == "FittedAt" else
                1 + i % riders if name == "RiderID" else "90" if name == "CrankRpm" else
                i % 7 if name.endswith("Index") else 400.0 + i % 211 / 7.0 for name in columns]

    statement = f"INSERT INTO FitHistory ({', '.join(columns)}) VALUES ({', '.join('?' for _ in columns)})"
    connection.executemany(statement, (fit(i) for i in range(fits)))
    connection.commit()
    connection.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../build/bin"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--large-file", help="where the large rider file is kept between runs")
    parser.add_argument("--against", help="a second bin folder (an earlier build, say), run in turn with the first")
    args = parser.parse_args()
    bin_folder = os.path.abspath(args.bin)

    # Xvfb writes its display number to the pipe once it accepts clients. The number is one of its own, far from
    # the low ones other X servers of the machine take first. Without -noreset the server starts over each time its
    # last client goes, between two runs, and a program starting meanwhile finds no display.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", f":{random.randrange(200, 900)}", "-displayfd", str(write_end), "-noreset",
                             "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as chosen:
        display = ":" + chosen.readline().strip()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    work = tempfile.mkdtemp(prefix="velmora-startup-")
    # Settings of its own: a shop database chosen in the user's settings would be started on instead of the files.
    env["XDG_CONFIG_HOME"] = os.path.join(work, "settings")
    builds = [("", bin_folder)] + ([("earlier: ", os.path.abspath(args.against))] if args.against else [])
    try:
        cases = {}
        for number, (label, folder) in enumerate(builds):
            one = copy_bin(folder, os.path.join(work, f"{number}-one"))
            many = copy_bin(folder, os.path.join(work, f"{number}-many"))
            # The first start creates the files with the sample rider; the large file gets its riders afterwards.
            run_once(os.path.join(one, "velmora"), [MEASUREMENT_TITLE], env, one)
            large = os.path.join(many, "Velmora.mdb")
            if args.large_file and os.path.exists(args.large_file):
                shutil.copyfile(args.large_file, large)
            else:
                run_once(os.path.join(many, "velmora"), [MEASUREMENT_TITLE], env, many)
                fill_riders(large, 100_000, 300_000)
                if args.large_file:
                    shutil.copyfile(large, args.large_file)
            cases[label + "bare QMainWindow"] = (os.path.join(one, "bare_main_window"), [BARE_TITLE], one)
            cases[label + "velmora, 1 rider"] = (os.path.join(one, "velmora"), [MAIN_TITLE, MEASUREMENT_TITLE], one)
            cases[label + "velmora, 100,000 riders"] = (os.path.join(many, "velmora"),
                                                        [MAIN_TITLE, MEASUREMENT_TITLE], many)

        # The cases take turns, so that whatever else the machine does meanwhile falls on all of them alike.
        runs = {name: [] for name in cases}
        for _ in range(args.runs):
            for name, (program, titles, cwd) in cases.items():
                runs[name].append(run_once(program, titles, env, cwd))
        results = {}
        for name, done in runs.items():
            firsts = statistics.median(r[0][0] for r in done)
            lasts = statistics.median(r[0][-1] for r in done)
            memory = statistics.median(r[1] for r in done)
            results[name] = (firsts, lasts, memory)
            print(f"{name:35s} first window {firsts * 1000:7.1f} ms   last window {lasts * 1000:7.1f} ms   "
                  f"resident {memory / 1024:6.1f} MiB")
        for label, _ in builds:
            bare = results[label + "bare QMainWindow"][0]
            one_rider = results[label + "velmora, 1 rider"]
            many_riders = results[label + "velmora, 100,000 riders"]
            print(f"{label}main window vs bare QMainWindow:              {one_rider[0] / bare:.2f}x")
            print(f"{label}measurement window, 100,000 vs 1 rider:       {many_riders[1] / one_rider[1]:.2f}x")
            print(f"{label}memory, 100,000 vs 1 rider:                   "
                  f"{(many_riders[2] - one_rider[2]) / 1024:+.1f} MiB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        xvfb.kill()


if __name__ == "__main__":
    main()
