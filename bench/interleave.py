"""Equal terms for the benchmark scripts: both sides run interleaved (A B A B ...),
each run timed the same way, and times summarised as median and spread."""
import statistics
import subprocess
import time


# Runs of a side that failed or hung (a subprocess call past its timeout) and
# were repeated, per label, for the caller to print.
repeated = {}


def interleave(sides, runs, retries=3):
    """Runs every side once per round, `runs` rounds. `sides` maps a label to a
    function answering its output (what the caller checks). A call that fails
    with a subprocess error or timeout is repeated, at most `retries` times in
    a row, and counted in `repeated`. Answers, per label, the list of (seconds
    of the whole call, output)."""
    results = {label: [] for label in sides}
    for _ in range(runs):
        for label, run in sides.items():
            for attempt in range(retries + 1):
                start = time.perf_counter()
                try:
                    output = run()
                    break
                except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
                    if attempt == retries:
                        raise
                    repeated[label] = repeated.get(label, 0) + 1
            results[label].append((time.perf_counter() - start, output))
    return results


def spread(values):
    """Median, lowest and highest."""
    return statistics.median(values), min(values), max(values)


def ms(values):
    """Milliseconds as "median [lowest-highest]"."""
    median, low, high = spread(values)
    return "%.1f [%.1f-%.1f]" % (median, low, high)
