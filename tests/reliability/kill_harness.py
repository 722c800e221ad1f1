#!/usr/bin/env python3
"""Run by hand: kills store_writer with SIGKILL at random moments and checks after each run that the file is sound
and that no store the writer saw return is missing. Usage: kill_harness.py STORE_WRITER RUNS."""
import os, random, signal, sqlite3, subprocess, sys, tempfile, time

writer, runs = sys.argv[1], int(sys.argv[2])
folder = tempfile.mkdtemp()
path = os.path.join(folder, "Velmora.mdb")
# A file with 50 riders, made by the program itself on first open, then filled.
proc = subprocess.Popen([writer, path, "0"], stdout=subprocess.PIPE)
time.sleep(0.3); proc.kill(); proc.wait()
db = sqlite3.connect(path)
db.executemany("INSERT INTO anatomicaldata (FirstName) VALUES (?)", [("Rider %d" % i,) for i in range(49)])
db.commit(); db.close()

acknowledged, stores, losses, damaged = {}, 0, 0, 0
for run in range(1, runs + 1):
    proc = subprocess.Popen([writer, path, str(run)], stdout=subprocess.PIPE)
    time.sleep(random.uniform(0.02, 0.4))
    proc.send_signal(signal.SIGKILL)
    out, _ = proc.communicate()
    for line in out.decode().splitlines():
        parts = line.split()
        if len(parts) == 2:
            acknowledged[int(parts[0])] = tuple(int(x) for x in parts[1].split("-"))
            stores += 1
    db = sqlite3.connect(path)
    if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
        damaged += 1
    rows = dict(db.execute("SELECT ID, LastName FROM anatomicaldata"))
    db.close()
    for rowid, (r, n) in acknowledged.items():
        value = rows.get(rowid) or "0-0"
        got = tuple(int(x) for x in value.split("-"))
        if got < (r, n):
            losses += 1
            acknowledged[rowid] = got
print("runs %d, stores acknowledged %d, lost %d, damaged checks %d, riders %d" % (runs, stores, losses, damaged, len(rows)))
