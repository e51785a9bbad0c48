#!/usr/bin/env python3
"""Summary of the speed goals after a benchmark run.

    summary.py GOALS RESULTS

GOALS is the goals file (bench/goals.txt; its head describes the format), RESULTS a folder of the
JSON files the benchmark programs wrote (--benchmark_out=RESULTS/<program>.json). Prints one line per
benchmark that has a goal: the path measured, its size, the measured value, the goal and whether it
is met. Always exits 0 unless the goals file itself is wrong: a missed goal is a finding, not a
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
    """Benchmark name -> counters, for one program (None when it wrote no results)."""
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
        medians = {}
        for entry in entries:
            name = entry.get("run_name", entry.get("name", ""))
            if entry.get("run_type") == "aggregate":
                if entry.get("aggregate_name") == "median":
                    medians[name] = entry
                continue
            runs.setdefault(name, []).append(entry)
        results = {}
        for name, entries in runs.items():
            if name in medians:
                results[name] = medians[name]
            elif any(e.get("error_occurred") for e in entries):
                results[name] = next(e for e in entries if e.get("error_occurred"))
            else:
                # Repetitions without aggregates: the median of each counter.
                merged = dict(entries[0])
                for key, value in entries[0].items():
                    if isinstance(value, (int, float)) and not isinstance(value, bool):
                        merged[key] = statistics.median(e.get(key, value) for e in entries)
                results[name] = merged
    cache[program] = results
    return results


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


def evaluate(goals, folder):
    cache = {}
    lines = []
    for goal in goals:
        results = load_results(folder, goal["program"], cache)
        if goal["form"] == "max":
            conditions = goal["conditions"]
            goal_text = ", ".join(f"<= {number(limit)}" if i == 0 else f"{name} <= {number(limit)}"
                                  for i, (name, limit) in enumerate(conditions))
            matched = [] if results is None else [n for n in results if re.fullmatch(goal["pattern"], n)]
            if not matched:
                lines.append((goal["text"], "-", "-", goal_text, "not measured"))
                continue
            # A goal over several families names each line's family.
            several = len({n.split("/")[0] for n in matched}) > 1
            for name in matched:
                values = [counter(results[name], c) for c, _ in conditions]
                missing = [c for (c, _), v in zip(conditions, values) if v is None]
                if missing:
                    lines.append((goal["text"], size_of(name, several), "-", goal_text,
                                  "error" if results[name].get("error_occurred") else "no " + missing[0]))
                    continue
                met = all(v <= limit for (_, limit), v in zip(conditions, values))
                lines.append((goal["text"], size_of(name, several), ", ".join(number(v) for v in values), goal_text,
                              "yes" if met else "NO"))
        else:
            limit = goal["limit"]
            goal_text = f"<= {number(limit)}x"
            def one(pattern):
                names = [] if results is None else [n for n in results if re.fullmatch(pattern, n)]
                return names[0] if len(names) == 1 else None
            a, b = one(goal["pattern"]), one(goal["base"])
            if a is None or b is None:
                lines.append((goal["text"], "-", "-", goal_text, "not measured"))
                continue
            va, vb = counter(results[a], goal["counter"]), counter(results[b], goal["counter"])
            size = f"{size_of(a)} / {size_of(b)}"
            if va is None or vb is None or vb <= 0:
                lines.append((goal["text"], size, "-", goal_text, "no " + goal["counter"]))
            else:
                ratio = va / vb
                lines.append((goal["text"], size, number(ratio) + "x", goal_text,
                              "yes" if ratio <= limit else "NO"))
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
    header = ("path", "size", "measured", "goal", "met")
    widths = [max(len(row[i]) for row in lines + [header]) for i in range(len(header))]
    met = sum(1 for row in lines if row[4] == "yes")
    measured = sum(1 for row in lines if row[4] in ("yes", "NO"))
    print()
    print(f"Speed goals ({argv[1]}): {met} of {measured} measured goals met"
          + (f", {len(lines) - measured} not measured" if measured < len(lines) else ""))
    for row in [header] + lines:
        print("  ".join(cell.ljust(widths[i]) if i != 2 else cell.rjust(widths[i]) for i, cell in enumerate(row)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
