#!/usr/bin/env python3
"""Times velmora-cli's --jsonl answers per command against reading and writing the same JSON.

For each command, N input lines go through `velmora-cli COMMAND --jsonl`; the same lines, each with its answer,
then go through json_lines_baseline, which parses each request and writes its answer's bytes. Two ratios are
reported, each the median of ROUNDS rounds: the whole runs' (start-up included), and the per-line one, where each
run's start-up (the same program on no input, timed beside it) is taken off. The runs alternate, so that other
work on the machine weighs on all alike. Run by hand, never by ctest:

    tests/cli/jsonl_benchmark.py build/bin [--cli VELMORA_CLI ...] [--lines N] [--rounds R] [COMMAND ...]

With several --cli (an earlier build beside the current one, say), each round times every one of them, so that
their ratios come from the same moments.
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

RIDER = {"CrotchHt": 850, "KneeHt": 540, "Thigh": 420, "HipHt": 900, "Trunk": 600, "Arm": 620,
         "CrankLengthIndex": 12, "CrankRpmIndex": 5, "SeatTubeAngleIndex": 6, "GroundClearanceIndex": 3,
         "BackFlexIndex": 2, "StemLengthIndex": 6, "StemRiseIndex": 20, "StackHeightIndex": 7}

HARDWARE = {"TopHeadLug": 10, "BottomHeadLug": 10, "ForkCrownHeight": 12, "HeadSetLowerStack": 13,
            "HeadSetUpperStack": 0, "BrakeAverageReach": 49, "FrontRimRadius": 311, "FrontWheelRadius": 340,
            "RearRimRadius": 311, "RearWheelRadius": 340, "FrontHubWidth": 100, "RearHubWidth": 130,
            "ChainStaySocketSpacing": 120, "TopTubeDiameter": 25.4, "SeatTubeDiameter": 28.6,
            "DownTubeDiameter": 28.6, "HeadTubeDiameter": 31.8, "FrontWheelSize": "700C"}


def fit_line(i):
    return dict(RIDER, StemRiseIndex=i % 40)


def frame_line(i):
    return {"TopTubeHeight": "830", "BottomBracketHeight": "275", "SeatTubeAngle": "73",
            "TopTubeLength": str(540 + i % 40), "RearWheelClearance": "10", "CrankLength": "170",
            "DesignUnitsIndex": 0, "DesignSlopeIndex": 25, "hardware": HARDWARE}


def bikesetup_line(i):
    return dict(RIDER, StemRiseIndex=i % 40, BikeSetupUnitsIndex=0,
                existing={"TopTubeHeight": "820", "BottomBracketHeight": "270", "TopTubeLength": "560",
                          "SeatTubeAngle": "74"})


def convert_line(i):
    return {"method": "caliper", "readings": {"H": str(1700 + i % 100), "C": "850", "N": "1430", "P": "750",
                                              "E": "1100", "K": "540", "F": "270"}}


COMMANDS = {"fit": fit_line, "frame": frame_line, "bikesetup": bikesetup_line, "convert": convert_line}


def timed(program, stdin_path, stdout_path):
    with open(stdin_path, "rb") as given, open(stdout_path, "wb") as answers:
        start = time.perf_counter()
        subprocess.run(program, stdin=given, stdout=answers, check=False)
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin", help="the build's bin folder (velmora-cli and json_lines_baseline)")
    parser.add_argument("--cli", action="append", help="a velmora-cli to time (default: the one in BIN); repeatable")
    parser.add_argument("--lines", type=int, default=20000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("commands", nargs="*", default=list(COMMANDS))
    args = parser.parse_args()
    clis = args.cli or [os.path.join(args.bin, "velmora-cli")]
    baseline = os.path.join(args.bin, "json_lines_baseline")
    with tempfile.TemporaryDirectory() as folder:
        for command in args.commands:
            lines = os.path.join(folder, command + ".jsonl")
            with open(lines, "w") as out:
                for i in range(args.lines):
                    out.write(json.dumps(COMMANDS[command](i), separators=(",", ":")) + "\n")
            answers = os.path.join(folder, command + ".answers")
            timed([clis[-1], command, "--jsonl"], lines, answers)  # warm-up, and the answers the baseline writes
            paired = os.path.join(folder, command + ".paired")
            with open(lines) as requests, open(answers) as given, open(paired, "w") as out:
                for request, answer in zip(requests, given):
                    out.write(request.rstrip("\n") + "\t" + answer)
            ratios = {cli: [] for cli in clis}
            run_ratios = {cli: [] for cli in clis}
            per_line = {cli: [] for cli in clis}
            for _ in range(args.rounds):
                floor_run = timed([baseline], paired, os.devnull)
                floor = floor_run - timed([baseline], os.devnull, os.devnull)
                for cli in clis:
                    own_run = timed([cli, command, "--jsonl"], lines, os.devnull)
                    own = own_run - timed([cli, command, "--jsonl"], os.devnull, os.devnull)
                    ratios[cli].append(own / floor)
                    run_ratios[cli].append(own_run / floor_run)
                    per_line[cli].append(own / args.lines * 1e6)
            for cli in clis:
                print(f"{command:10s} {statistics.median(per_line[cli]):7.1f} us/line  per-line ratio "
                      f"{statistics.median(ratios[cli]):5.2f}  whole-run ratio {statistics.median(run_ratios[cli]):5.2f}"
                      f"  (per line: {' '.join(f'{r:.2f}' for r in ratios[cli])})  {cli}")

if __name__ == "__main__":
    main()
