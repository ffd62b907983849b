#!/usr/bin/python3
"""The balancing sweep on a Dask cluster of a scheduler and two workers on 127.0.0.1 gives the same
report numbers and records as the local process pool."""

import argparse
import json
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SKIP = 77


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", required=True)
    args = p.parse_args()
    try:
        from distributed import Client
    except ImportError:
        print("skipped: this interpreter has no distributed (python3-distributed)")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="splatfall-dask-") as tmp:
        tmp = Path(tmp)
        file = tmp / "scheduler.json"
        common = ["--dashboard-address", ":0"]
        procs = [subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                   "--port", "0", "--scheduler-file", str(file), "--no-show"] + common,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        try:
            for _ in range(200):
                if file.exists() and file.stat().st_size:
                    break
                time.sleep(0.05)
            address = json.loads(file.read_text())["address"]
            for _ in range(2):
                procs.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", address,
                                               "--nworkers", "1", "--nthreads", "1", "--no-nanny", "--host",
                                               "127.0.0.1"] + common,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            with Client(address, timeout=30) as client:
                client.wait_for_workers(2, timeout=60)
            balance = tmp / "cheap.toml"
            balance.write_text("[shop]\npistol = 100\n[level_bar]\ncap = 30\n")
            (tmp / "default.toml").write_text("# the game's own values\n")
            sweep = [sys.executable, str(ROOT / "scripts/balance.py"), "--binary", args.binary, "--skills",
                     "novice,expert", "--seeds", "3", "--first-seed", "5", "--seconds", "150", "--raw",
                     "--compare", str(tmp / "default.toml"), str(balance)]
            out = {}
            for name, extra in [("local", ["--jobs", "2"]), ("dask", ["--scheduler", address])]:
                done = subprocess.run(sweep + ["--out", str(tmp / name)] + extra, capture_output=True, text=True)
                if done.returncode != 0:
                    print(f"{name} sweep failed:\n{done.stdout}{done.stderr}")
                    return 1
                out[name] = tmp / name
        finally:
            for proc in reversed(procs):
                proc.terminate()
            for proc in procs:
                proc.wait(timeout=30)

        def memory_free(text):  # the memory figures vary from run to run
            return re.sub(r', "rssKiB": \d+, "heapKiB": \d+', "", text)

        failed = False
        for name in ["summary.json", "stats.jsonl"]:
            local = memory_free((out["local"] / name).read_text())
            dask = memory_free((out["dask"] / name).read_text())
            if local != dask:
                print(f"{name} differs between the local and the Dask sweep")
                failed = True
        summary = json.loads((out["local"] / "summary.json").read_text())
        runs = len((out["local"] / "stats.jsonl").read_text().splitlines())
        if not summary.get("differences") or runs < 12:
            print(f"the sweep came out empty: {runs} records")
            failed = True
        if not failed:
            print(f"local and Dask sweeps agree ({runs} records)")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
