"""Runs the programs of a benchmark side by side on equal terms.

Each round runs every side once, in turn (A B A B ...), after the warm-up
rounds; a side is timed as a whole process, from its start to its exit, and
`prepare` runs before and
`check` after every run, both outside the timing: `check` raises
BenchFailure when the output is wrong.
"""
import os
import statistics
import subprocess
import tempfile
import time


class BenchFailure(Exception):
    pass


class Side:
    def __init__(self, name, command, env=None, prepare=None, check=None, after=None):
        self.name = name
        self.command = command
        self.env = env
        self.prepare = prepare
        self.check = check
        self.after = after  # called with the run's number, after check: extra figures
        self.seconds = []


def run_once(side, timeout):
    if side.prepare:
        side.prepare()
    env = dict(os.environ, **side.env) if side.env else None
    errors = tempfile.TemporaryFile()
    start = time.perf_counter()
    process = subprocess.Popen(side.command, env=env, stdout=subprocess.DEVNULL, stderr=errors)
    deadline = start + timeout
    while True:
        pid, status = os.waitpid(process.pid, os.WNOHANG)
        if pid:
            break
        if time.perf_counter() > deadline:
            process.kill()
            os.waitpid(process.pid, 0)
            raise TimeoutError(f"{side.name} ran longer than {timeout} s")
        time.sleep(0.001)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        errors.seek(0)
        message = errors.read().decode(errors="replace").strip()[-400:]
        raise BenchFailure(f"{side.name} exited with {code}: {message}")
    errors.close()
    if side.check:
        side.check()
    return elapsed


def interleave(sides, rounds=5, warmup=1, timeout=120, retries=0):
    """Runs `warmup` + `rounds` rounds of all sides; answers nothing, fills each side's figures.
    A run that times out is repeated up to `retries` times (counted in side.repeated)."""
    for side in sides:
        side.repeated = 0
    for number in range(warmup + rounds):
        for side in sides:
            for attempt in range(retries + 1):
                try:
                    elapsed = run_once(side, timeout)
                    break
                except TimeoutError:
                    if attempt == retries:
                        raise
                    side.repeated += 1
            if number >= warmup:
                side.seconds.append(elapsed)
                if side.after:
                    side.after(number - warmup)


def describe_seconds(values):
    median = statistics.median(values)
    return f"median {median * 1000:7.1f} ms  (range {min(values) * 1000:.1f}–{max(values) * 1000:.1f}, n={len(values)})"


def ratio(ours, theirs):
    """Median of ours over median of theirs, and the spread of the run-by-run ratios."""
    pairs = [a / b for a, b in zip(ours, theirs)]
    return statistics.median(ours) / statistics.median(theirs), min(pairs), max(pairs)


def print_table(sides):
    width = max(len(side.name) for side in sides)
    for side in sides:
        note = f", {side.repeated} hung run(s) repeated" if getattr(side, "repeated", 0) else ""
        print(f"  {side.name:{width}}  {describe_seconds(side.seconds)}{note}")
