"""Equal terms for the benchmark scripts: both sides run interleaved (A B A B ...),
each run timed the same way, and times summarised as median and spread."""
import statistics
import time


def interleave(sides, runs):
    """Runs every side once per round, `runs` rounds. `sides` maps a label to a
    function answering its output (what the caller checks). Answers, per label,
    the list of (seconds of the whole call, output)."""
    results = {label: [] for label in sides}
    for _ in range(runs):
        for label, run in sides.items():
            start = time.perf_counter()
            output = run()
            results[label].append((time.perf_counter() - start, output))
    return results


def spread(values):
    """Median, lowest and highest."""
    return statistics.median(values), min(values), max(values)


def ms(values):
    """Milliseconds as "median [lowest-highest]"."""
    median, low, high = spread(values)
    return "%.1f [%.1f-%.1f]" % (median, low, high)
