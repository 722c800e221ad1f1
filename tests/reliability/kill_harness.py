#!/usr/bin/env python3
"""Run by hand: kills store_writer with SIGKILL at random moments and checks after each run that the store is sound
and that no store the writer saw return is missing.

Usage: kill_harness.py STORE_WRITER RUNS [SHOP_DATABASE_ADDRESS]
Without an address the writer works on a new local file; with one (a postgresql:// address the harness may fill,
e.g. the test server's under scripts/with-postgres) on that shop database, read back with psql."""
import os, random, signal, sqlite3, subprocess, sys, tempfile, time

writer, runs = sys.argv[1], int(sys.argv[2])
shop = sys.argv[3] if len(sys.argv) > 3 else None
location = shop or os.path.join(tempfile.mkdtemp(), "Velmora.mdb")


def statement(sql, params=()):
    """Runs one statement on the store and returns its rows."""
    if shop:
        out = subprocess.run(["psql", "-qAtX", "-F", "\t", "-v", "ON_ERROR_STOP=1", shop, "-c", sql],
                             check=True, capture_output=True, text=True).stdout
        return [tuple(line.split("\t")) for line in out.splitlines()]
    db = sqlite3.connect(location)
    rows = db.execute(sql, params).fetchall()
    db.commit()
    db.close()
    return rows


def wait_for_first_store(proc):
    """Waits until the writer reports its first store: the tables exist, and it is really writing."""
    line = proc.stdout.readline()
    if not line:
        sys.exit("the writer ended before its first store: %s" % proc.stderr.read().decode())
    return line


# A store with 50 riders, made by the program itself on first open, then filled.
proc = subprocess.Popen([writer, location, "0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
wait_for_first_store(proc)
proc.kill(); proc.wait()
statement("INSERT INTO anatomicaldata (\"FirstName\") SELECT 'Rider ' || n FROM (%s) AS numbers" %
          ("SELECT generate_series(1, 49) AS n" if shop else
           "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 49) SELECT n FROM s"))

acknowledged, stores, losses, damaged, started = {}, 0, 0, 0, time.time()
for run in range(1, runs + 1):
    proc = subprocess.Popen([writer, location, str(run)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    lines = [wait_for_first_store(proc)]  # a kill before the first store would test nothing
    time.sleep(random.uniform(0.02, 0.4))
    proc.send_signal(signal.SIGKILL)
    out, _ = proc.communicate()
    for line in [l.decode() for l in lines] + out.decode().splitlines():
        parts = line.split()
        if len(parts) == 2:
            acknowledged[int(parts[0])] = tuple(int(x) for x in parts[1].split("-"))
            stores += 1
    if not shop and statement("PRAGMA integrity_check")[0][0] != "ok":
        damaged += 1
    rows = {int(r[0]): r[1] for r in statement("SELECT \"ID\", \"LastName\" FROM anatomicaldata")}
    for rowid, (r, n) in acknowledged.items():
        value = rows.get(rowid) or "0-0"
        got = tuple(int(x) for x in value.split("-"))
        if got < (r, n):
            losses += 1
            acknowledged[rowid] = got
print("%s: runs %d, stores acknowledged %d, lost %d, damaged checks %d, riders %d, %.0f s" %
      ("shop database" if shop else "local file", runs, stores, losses, damaged, len(rows), time.time() - started))
