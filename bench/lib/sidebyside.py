"""Runs the programs of a benchmark side by side on equal terms.

Each round runs every side once, in turn (A B A B ...), after the warm-up
rounds; a side is timed as a whole process, from its start to its exit, and
`prepare` runs before and
`check` after every run, both outside the timing: `check` raises
BenchFailure when the output is wrong.

A run that hangs past its timeout or exits with an error is a hiccup of that
side: it is repeated a bounded number of times and counted. Only a side that
never completes stops the benchmark, with SideFailed naming its command and
its last error; `main` turns that into one "failed" line, so that the bench
runner goes on to the next benchmark.
"""
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

# The C library's unwinder, which a program loads the first time one of its
# threads is cancelled. SANE's test backend cancels its reader threads; a
# reader cancelled while it loads the unwinder leaves the loader locked and
# the batch hangs. Orvello loads it before SANE starts; peers get it preloaded,
# so that both sides run on the same terms.
UNWINDER = "/lib/x86_64-linux-gnu/libgcc_s.so.1"


class BenchFailure(Exception):
    pass


class RunFailed(BenchFailure):
    """One run of a side exited with an error."""


class SideFailed(BenchFailure):
    """A side never completed within its attempts."""

    def __init__(self, side, attempts, error):
        self.side = side
        command = " ".join(shlex.quote(str(part)) for part in side.command)
        super().__init__(f"{side.name} failed {attempts} time(s): {command}: {error}")


class Side:
    def __init__(self, name, command, env=None, prepare=None, check=None, after=None, ours=False):
        self.name = name
        self.ours = ours  # our program's side; any other side is a peer
        self.command = command
        self.env = env
        self.prepare = prepare
        self.check = check
        self.after = after  # called with the run's number, after check: extra figures
        self.seconds = []
        self.repeated = 0
        self.hiccups = []


def with_unwinder(env=None):
    """`env` with the unwinder added to LD_PRELOAD (see UNWINDER)."""
    env = dict(env or {})
    if os.path.exists(UNWINDER):
        preload = env.get("LD_PRELOAD", "")
        env["LD_PRELOAD"] = f"{preload}:{UNWINDER}" if preload else UNWINDER
    return env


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
        raise RunFailed(f"{side.name} exited with {code}: {message}")
    errors.close()
    if side.check:
        side.check()
    return elapsed


def run_with_retries(side, timeout, retries):
    """One completed run of `side`, repeating hung or failed runs at most `retries` times."""
    for attempt in range(retries + 1):
        try:
            return run_once(side, timeout)
        except (TimeoutError, RunFailed) as error:
            if attempt == retries:
                raise SideFailed(side, attempt + 1, error) from error
            side.repeated += 1
            side.hiccups.append(str(error))


def interleave(sides, rounds=5, warmup=1, timeout=120, retries=3):
    """Runs `warmup` + `rounds` rounds of all sides; answers nothing, fills each side's figures.
    A run that times out or fails is repeated up to `retries` times (counted in side.repeated)."""
    for number in range(warmup + rounds):
        for side in sides:
            elapsed = run_with_retries(side, timeout, retries)
            if number >= warmup:
                side.seconds.append(elapsed)
                if side.after:
                    side.after(number - warmup)


def run_checked(name, command, check=None, env=None, timeout=120, retries=3):
    """Runs a command once to completion (a pristine output several runs reuse), with the same
    bounded repeats as a timed side; `check` raises BenchFailure when its output is wrong."""
    side = Side(name, command, env=env, check=check)
    run_with_retries(side, timeout, retries)
    return side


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
        note = f", {side.repeated} hung or failed run(s) repeated" if side.repeated else ""
        print(f"  {side.name:{width}}  {describe_seconds(side.seconds)}{note}")


def main(name, body):
    """Runs a benchmark's body; a side that never completes, or an output that fails its check,
    ends it with one line naming what failed and exit status 3."""
    try:
        body()
    except SideFailed as error:
        print(f" {name}: {'failed' if error.side.ours else 'peer failed'}: {error}", flush=True)
        sys.exit(3)
    except BenchFailure as error:
        print(f" {name}: failed: {error}", flush=True)
        sys.exit(3)
