#!/usr/bin/env python3
"""Summary of the speed goals after a benchmark run.

    summary.py GOALS RESULTS

GOALS is the goals file (bench/goals.txt; its head describes the format), RESULTS a folder of the
JSON files the benchmark programs wrote (--benchmark_out=RESULTS/<program>.json). Prints one line per
benchmark that has a goal: the path measured, its size, the measured value (the median of the
benchmark's repetitions; each repetition times the path and its baseline in turns), the spread of
the repetitions, the goal and whether it is met, "at its margin" when the median lies within 5 % of
the limit. Always exits 0 unless the goals file itself is wrong: a missed goal is a finding, not a
failed run.
"""

import json
import os
import re
import statistics
import sys


class GoalError(Exception):
    pass


def parse_goals(path):
    goals = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            form = fields[0]
            where = f"{path}:{number}"
            try:
                if form == "max" and len(fields) >= 5:
                    conditions = []
                    for condition in fields[3].split(","):
                        name, sep, limit = condition.partition("<=")
                        if not sep or not name:
                            raise GoalError(f"{where}: not a condition COUNTER<=LIMIT: {condition}")
                        conditions.append((name, float(limit)))
                    goals.append({"form": form, "program": fields[1], "pattern": fields[2],
                                  "conditions": conditions, "text": " ".join(fields[4:]), "where": where})
                elif form == "growth" and len(fields) >= 7:
                    goals.append({"form": form, "program": fields[1], "pattern": fields[2],
                                  "base": fields[3], "counter": fields[4], "limit": float(fields[5]),
                                  "text": " ".join(fields[6:]), "where": where})
                else:
                    raise GoalError(f"{where}: not a goal line: {raw.rstrip()}")
                for key in ("pattern", "base"):
                    if key in goals[-1]:
                        re.compile(goals[-1][key])
            except ValueError:
                raise GoalError(f"{where}: the limit is not a number: {raw.rstrip()}")
            except re.error as e:
                raise GoalError(f"{where}: not a regular expression ({e}): {raw.rstrip()}")
    return goals


def load_results(folder, program, cache):
    """Benchmark name -> its repetitions (a list of entries, one per run), for one program (None when
    it wrote no results). A benchmark with an error in any repetition is its erroneous entry alone."""
    if program in cache:
        return cache[program]
    path = os.path.join(folder, program + ".json")
    results = None
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                entries = json.load(f).get("benchmarks", [])
        except (OSError, ValueError):
            entries = []
        runs = {}
        for entry in entries:
            # Aggregates are left aside: the median and the spread are taken from the repetitions
            # themselves, so that a growth line can pair the repetitions of its two sizes.
            if entry.get("run_type") == "aggregate":
                continue
            name = entry.get("run_name", entry.get("name", ""))
            runs.setdefault(name, []).append(entry)
        results = {}
        for name, entries in runs.items():
            failed = [e for e in entries if e.get("error_occurred")]
            results[name] = failed[:1] if failed else entries
    cache[program] = results
    return results


def natural(name):
    """Sort key of a benchmark name: numbers by value ("BM_X/16" before "BM_X/1024")."""
    return [(0, int(part), "") if part.isdigit() else (1, 0, part) for part in re.split(r"(\d+)", name)]


def size_of(name, with_family=False):
    """The benchmark's arguments (its size), after its family name when asked or when it has none."""
    family, *parts = name.split("/")
    kept = [p for p in parts
            if p not in ("manual_time", "real_time")
            and not p.startswith(("iterations:", "min_time:", "repeats:", "threads:"))]
    if with_family or not kept:
        kept.insert(0, family)
    return "/".join(kept)


def number(value):
    if value == 0:
        return "0"
    magnitude = abs(value)
    if magnitude >= 1000:
        return f"{value:.0f}"
    if magnitude >= 100:
        return f"{value:.1f}"
    if magnitude >= 0.01:
        return f"{value:.3g}" if magnitude < 10 else f"{value:.2f}"
    return f"{value:.2g}"


def counter(entry, name):
    if entry is None or entry.get("error_occurred"):
        return None
    value = entry.get(name)
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) else None


def values_of(entries, name):
    """The counter's value in each repetition, None when a repetition lacks it or failed."""
    values = [counter(e, name) for e in entries]
    return None if not values or any(v is None for v in values) else values


def paired(entries_a, entries_b, name):
    """The quotient A / B of the counter for each repetition of A and the repetition of B with the
    same index (both sizes ran in the same round), None when they cannot be paired."""
    a = {e.get("repetition_index", i): counter(e, name) for i, e in enumerate(entries_a)}
    b = {e.get("repetition_index", i): counter(e, name) for i, e in enumerate(entries_b)}
    if not a or a.keys() != b.keys() or any(v is None for v in a.values()) \
            or any(v is None or v <= 0 for v in b.values()):
        return None
    return [a[k] / b[k] for k in sorted(a)]


def spread(values, suffix=""):
    """The lowest and highest of the repetitions, or "-" for a single run (it has no spread)."""
    if len(values) < 2:
        return "-"
    return f"{number(min(values))}{suffix}-{number(max(values))}{suffix}"


# A line whose median lies within this share of its limit, either side, is at its margin: another
# run may well put it on the other side. A count that every repetition gives alike (engine loads,
# allocations) is exact, so it has no margin; a single run cannot show that.
MARGIN = 0.05


def verdict(medians, limits, repetitions):
    met = all(v <= limit for v, limit in zip(medians, limits))
    near = any(limit > 0 and abs(v - limit) <= MARGIN * limit and (len(reps) < 2 or len(set(reps)) > 1)
               for v, limit, reps in zip(medians, limits, repetitions))
    return ("yes" if met else "NO") + (", at its margin" if near else "")


def evaluate(goals, folder):
    """One row per goal line: path, size, measured (the median of the repetitions), spread (lowest to
    highest repetition of the first counter), goal and verdict."""
    cache = {}
    lines = []
    for goal in goals:
        results = load_results(folder, goal["program"], cache)
        if goal["form"] == "max":
            conditions = goal["conditions"]
            goal_text = ", ".join(f"<= {number(limit)}" if i == 0 else f"{name} <= {number(limit)}"
                                  for i, (name, limit) in enumerate(conditions))
            matched = [] if results is None else [n for n in results if re.fullmatch(goal["pattern"], n)]
            # Shuffled repetitions write the benchmarks in no fixed order: the lines follow their names.
            matched.sort(key=natural)
            if not matched:
                lines.append((goal["text"], "-", "-", "-", goal_text, "not measured"))
                continue
            # A goal over several families names each line's family.
            several = len({n.split("/")[0] for n in matched}) > 1
            for name in matched:
                entries = results[name]
                per_counter = [values_of(entries, c) for c, _ in conditions]
                missing = [c for (c, _), v in zip(conditions, per_counter) if v is None]
                if missing:
                    lines.append((goal["text"], size_of(name, several), "-", "-", goal_text,
                                  "error" if entries[0].get("error_occurred") else "no " + missing[0]))
                    continue
                medians = [statistics.median(v) for v in per_counter]
                lines.append((goal["text"], size_of(name, several), ", ".join(number(v) for v in medians),
                              spread(per_counter[0]), goal_text,
                              verdict(medians, [limit for _, limit in conditions], per_counter)))
        else:
            limit = goal["limit"]
            goal_text = f"<= {number(limit)}x"
            def one(pattern):
                names = [] if results is None else [n for n in results if re.fullmatch(pattern, n)]
                return names[0] if len(names) == 1 else None
            a, b = one(goal["pattern"]), one(goal["base"])
            if a is None or b is None:
                lines.append((goal["text"], "-", "-", "-", goal_text, "not measured"))
                continue
            size = f"{size_of(a)} / {size_of(b)}"
            quotients = paired(results[a], results[b], goal["counter"])
            if quotients is None:
                lines.append((goal["text"], size, "-", "-", goal_text, "no " + goal["counter"]))
            else:
                ratio = statistics.median(quotients)
                lines.append((goal["text"], size, number(ratio) + "x", spread(quotients, "x"), goal_text,
                              verdict([ratio], [limit], [quotients])))
    return lines


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        goals = parse_goals(argv[1])
    except (OSError, GoalError) as e:
        print(f"summary: {e}", file=sys.stderr)
        return 2
    lines = evaluate(goals, argv[2])
    header = ("path", "size", "measured", "spread", "goal", "met")
    widths = [max(len(row[i]) for row in lines + [header]) for i in range(len(header))]
    met = sum(1 for row in lines if row[5].startswith("yes"))
    measured = sum(1 for row in lines if row[5].startswith(("yes", "NO")))
    margin = sum(1 for row in lines if row[5].endswith("at its margin"))
    print()
    print(f"Speed goals ({argv[1]}): {met} of {measured} measured goals met"
          + (f", {margin} at their margin" if margin else "")
          + (f", {len(lines) - measured} not measured" if measured < len(lines) else ""))
    for row in [header] + lines:
        print("  ".join(cell.rjust(widths[i]) if i in (2, 3) else cell.ljust(widths[i])
                        for i, cell in enumerate(row)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
